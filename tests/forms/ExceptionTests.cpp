/*
 * Checks that Exception builds its message from a printf-like format and a list of mixed
 * arguments. A format that does not fit its arguments throws EConvertError instead of producing
 * any message.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/Exceptions.h"

using namespace appbar::forms;

namespace {
TEST(Exceptions, MessagesAreBuiltFromFormats) {
  EXPECT_EQ(Exception("Failed to get data for '%s'", {"Docking Width"}).Message(),
            "Failed to get data for 'Docking Width'");
  // %x prints 255 as uppercase hex without a prefix, and %% gives one percent sign.
  EXPECT_EQ(Exception("%d of %u at %x: 100%%", {-3, 7u, 255}).Message(), "-3 of 7 at FF: 100%");
  EXPECT_EQ(Exception("Unable to write to %s", {std::string("a.ini")}).Message(), "Unable to write to a.ini");
  // The raiser supplies the text; the class only tells the kind of failure.
  const EOutOfResources outOfTimers("Not enough timers available");
  EXPECT_STREQ(outOfTimers.what(), "Not enough timers available");
  EXPECT_NE(dynamic_cast<const Exception*>(&outOfTimers), nullptr);
}

// Too few arguments, a string for %d, a number for %s, a dangling % and an unknown conversion are
// each rejected.
TEST(Exceptions, AFormatThatDoesNotFitItsArgumentsIsAConvertError) {
  EXPECT_THROW(Exception("%s and %s", {"one"}), EConvertError);
  EXPECT_THROW(Exception("%d", {"text"}), EConvertError);
  EXPECT_THROW(Exception("%s", {5}), EConvertError);
  EXPECT_THROW(Exception("trailing %", {}), EConvertError);
  EXPECT_THROW(Exception("%q", {1}), EConvertError);
}
}  // namespace
