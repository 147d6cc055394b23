// The framework's one conversion between its UTF-8 text and the UTF-16 of the
// system's wide calls; runs against the system's own converter on Windows.
#include "platform/forms/Utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace appbar::forms;

namespace {

// Builds a WideString from raw code units, including lone surrogates and values such as 0xD83D.
WideString Units(std::initializer_list<unsigned> units) {
  WideString text;
  for (unsigned unit : units) text += static_cast<WCHAR>(unit);
  return text;
}

// The message of the EEncodingError `action` raises, or a note that it raised none.
template <typename Action>
std::string EncodingFailure(Action action) {
  // Only EEncodingError is caught, so other exceptions still fail the test. The sentinel string
  // turns a missing throw into a readable mismatch.
  try {
    action();
  } catch (const EEncodingError& failure) {
    return failure.what();
  }
  return "(no EEncodingError)";
}

struct RoundTrip {
  const char* what;
  std::string_view utf8;
  WideString utf16;
};

// Each case is checked in both directions. U+1F600 minus 0x10000 is 0xF600, which splits into high
// 0xD800+0x3D=0xD83D and low 0xDC00+0x200=0xDE00. The embedded null needs an explicit length of 3,
// or the string_view would stop at it.
TEST(Utf16, TextGoesBothWaysWhole) {
  const std::vector<RoundTrip> cases = {
      {"nothing", "", {}},
      {"ASCII", "AppBar 1", Units({'A', 'p', 'p', 'B', 'a', 'r', ' ', '1'})},
      {"two-byte letters", "J\xC3\xBCrgen", Units({'J', 0xFC, 'r', 'g', 'e', 'n'})},
      {"three-byte character", "\xE2\x9C\x93", Units({0x2713})},
      {"outside the basic plane", "\xF0\x9F\x98\x80", Units({0xD83D, 0xDE00})},
      {"an embedded null", std::string_view("a\0b", 3), Units({'a', 0, 'b'})},
      {"a replacement character of its own", "\xEF\xBF\xBD", Units({0xFFFD})},
  };
  for (const RoundTrip& c : cases) {
    EXPECT_EQ(ToUtf16(c.utf8), c.utf16) << c.what;
    EXPECT_EQ(ToUtf8(c.utf16), c.utf8) << c.what;
  }
}

TEST(Utf16, TextNotWellFormedIsReportedNotReplaced) {
  struct Case {
    const char* what;
    std::string_view bytes;
    const char* message;
  };
  // The message escapes each offending byte as \xNN and keeps the valid ASCII around it.
  const std::vector<Case> cases = {
      {"Latin-1 byte", "J\xFCrgen.ini", "Text is not valid UTF-8: \"J\\xFCrgen.ini\""},
      {"sequence cut short", "ab\xE2\x9C", "Text is not valid UTF-8: \"ab\\xE2\\x9C\""},
      {"continuation byte alone", "\x80", "Text is not valid UTF-8: \"\\x80\""},
      {"overlong form of '/'", "\xC0\xAF", "Text is not valid UTF-8: \"\\xC0\\xAF\""},
      {"encoded surrogate", "\xED\xA0\x80", "Text is not valid UTF-8: \"\\xED\\xA0\\x80\""},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodingFailure([&] { ToUtf16(c.bytes); }), c.message) << c.what;

  // Text only shown keeps what it can.
  EXPECT_EQ(ToUtf16Replacing("J\xFCrgen \xC3\xBC"), Units({'J', 0xFFFD, 'r', 'g', 'e', 'n', ' ', 0xFC}));
  EXPECT_EQ(ToUtf16Replacing(""), WideString());

  EXPECT_EQ(EncodingFailure([] { ToUtf8(Units({'a', 0xD800})); }), "Text is not valid UTF-16: \"a\\uD800\"");
  EXPECT_EQ(EncodingFailure([] { ToUtf8(Units({0xDC00, 'b'})); }), "Text is not valid UTF-16: \"\\uDC00b\"");
}

}  // namespace
