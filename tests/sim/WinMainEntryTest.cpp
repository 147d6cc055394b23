// The simulated process's command line, and the entry that starts a program
// written with wWinMain.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Win32.h"
#include "platform/sim/core/WideText.h"
#include "platform/sim/drivers/ProcessDriver.h"

namespace {

// This pairs the argument list given to SetCommandLine with the command line expected back.
struct Quoting {
  std::vector<std::string> arguments;
  std::string commandLine;  // UTF-8 here for reading; GetCommandLineW answers it in UTF-16
};

TEST(CommandLine, ArgumentsAreQuotedSoThatTheSystemReadsThemBack) {
  // Only arguments that are empty or hold a space, tab or quote are quoted. Backslashes stay
  // single unless they come before a quote or end a quoted argument, where they double, so `ends
  // in\` becomes "ends in\\".
  const std::vector<Quoting> cases = {
      {{"prog"}, "prog"},
      {{"/opt/my prog", "a", "b"}, R"("/opt/my prog" a b)"},
      {{"p", ""}, R"(p "")"},
      {{"p", "tab\there"}, "p \"tab\there\""},
      {{"p", R"(a"b)"}, R"(p "a\"b")"},
      {{"p", R"(back\slash)"}, R"(p back\slash)"},
      {{"p", R"(ends in\)"}, R"(p "ends in\\")"},
      {{"p", R"(a\"b)"}, R"(p "a\\\"b")"},
      {{"p",
        "Gr\xC3\xBC\xC3\x9F"
        "e"},
       "p Gr\xC3\xBC\xC3\x9F"
       "e"},
  };
  for (const Quoting& c : cases) {
    SCOPED_TRACE(c.commandLine);
    sim::SetCommandLine(c.arguments);
    // The comparison is made in UTF-16, the form GetCommandLineW answers.
    EXPECT_EQ(sim::WideView(GetCommandLineW()), sim::WideOf(c.commandLine));
  }
  // An empty list leaves no command line behind for later tests.
  sim::SetCommandLine({});
}

// Runs the probe program with the shell and answers what it printed and its exit status.
std::string RunProbe(const std::string& arguments, int& status) {
  // The probe's path is single-quoted for the shell. The arguments arrive already shell-quoted.
  const std::string command = std::string("'") + APPBAR_WINMAIN_PROBE + "' " + arguments;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "(not started)";
  std::string output;
  char chunk[256];
  while (std::fgets(chunk, sizeof chunk, pipe)) output += chunk;
  const int result = pclose(pipe);
  // If the probe did not exit normally, for example after a signal, the status is -1.
  status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  return output;
}

TEST(WinMainEntry, StartsWWinMainWithTheCommandLineAfterTheProgramsName) {
  int status = 0;
  const std::string output = RunProbe(R"('two words' 'quote"d' 'Gr)"
                                      "\xC3\xBC\xC3\x9F"
                                      "e'",
                                      status);
  EXPECT_EQ(status, 7) << "main() answers what wWinMain does";
  // The shell strips its single quotes, and the probe's line then quotes them again by Windows
  // rules. "two words" is quoted for its space, and the inner quote is escaped.
  const std::string arguments = R"("two words" "quote\"d" Gr)"
                                "\xC3\xBC\xC3\x9F"
                                "e";
  EXPECT_EQ(output, std::string("line=") + APPBAR_WINMAIN_PROBE + " " + arguments + "\n" +  //
                        "arguments=" + arguments + "\n" +                                   //
                        "instance=1 previous=1 show=1\n" +                                  //
                        "literal=wide\n");

  // With no arguments the line is the program name alone, with no trailing space, and the
  // arguments are empty.
  EXPECT_EQ(RunProbe("", status), std::string("line=") + APPBAR_WINMAIN_PROBE + "\narguments=\n" +
                                      "instance=1 previous=1 show=1\nliteral=wide\n");
}

}  // namespace
