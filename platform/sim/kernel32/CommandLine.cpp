// The process's command line, one string as Windows keeps it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Win32.h"
#include "platform/sim/core/WideText.h"
#include "platform/sim/drivers/ProcessDriver.h"

namespace {

std::u16string& CommandLine() {
  static std::u16string commandLine;
  return commandLine;
}

// An argument as the command line writes it: in quotes when it is empty or
// holds a blank or a quote, where a quote is escaped with a backslash and
// the backslashes before one (or before the closing quote) are doubled.
std::u16string Quoted(std::u16string_view argument) {
  if (!argument.empty() && argument.find_first_of(u" \t\"") == std::u16string_view::npos)
    return std::u16string(argument);
  std::u16string quoted = u"\"";
  std::size_t backslashes = 0;
  for (char16_t c : argument) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == u'"' ? backslashes * 2 + 1 : backslashes, u'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, u'\\');
  return quoted + u'"';
}

}  // namespace

namespace sim {

void SetCommandLine(const std::vector<std::string>& arguments) {
  std::u16string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += u' ';
    line += Quoted(WideOf(argument));
  }
  CommandLine() = std::move(line);
}

}  // namespace sim

LPWSTR GetCommandLineW() { return CommandLine().data(); }
