// AppBar/Version.h is written by the build from project(VERSION): its numbers
// and its string must say the version the project declares.
#include <gtest/gtest.h>

#include <string>

#include "AppBar/Version.h"

namespace appbartest {
namespace {

TEST(Version, HeaderSaysTheProjectVersion) {
  EXPECT_STREQ(APPBAR_VERSION_STRING, APPBAR_PROJECT_VERSION);
  const std::string numbers = std::to_string(APPBAR_VERSION_MAJOR) + "." + std::to_string(APPBAR_VERSION_MINOR) + "." +
                              std::to_string(APPBAR_VERSION_PATCH);
  EXPECT_EQ(numbers, APPBAR_VERSION_STRING);
}

}  // namespace
}  // namespace appbartest
