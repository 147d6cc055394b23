// Starts a program written with wWinMain, as the C runtime starts one on
// Windows: the command line is made from the arguments, and wWinMain gets
// the part after the program's name.
#include <string>
#include <vector>

#include "platform/Win32.h"
#include "platform/sim/drivers/ProcessDriver.h"

namespace {

// The command line without the program's name and the blanks after it. The
// name is read as the system reads it: in quotes up to the next quote, else
// up to the first blank, without backslash escapes.
LPWSTR AfterProgramName(LPWSTR line) {
  if (*line == u'"') {
    ++line;
    while (*line && *line != u'"') ++line;
    if (*line) ++line;
  } else {
    while (*line && *line != u' ' && *line != u'\t') ++line;
  }
  while (*line == u' ' || *line == u'\t') ++line;
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  sim::SetCommandLine(std::vector<std::string>(argv, argv + argc));
  return wWinMain(GetModuleHandleW(nullptr), nullptr, AfterProgramName(GetCommandLineW()), SW_SHOWDEFAULT);
}
