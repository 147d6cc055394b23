// The demo on the simulated desktop. With no arguments a person drives it
// from the terminal, and its settings stay in the simulated registry file
// between runs; with --script it runs a scenario on an empty registry.
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "demo/sim/ScenarioRunner.h"
#include "demo/sim/ScreenPicture.h"
#include "platform/sim/drivers/Driver.h"
#include "platform/sim/core/StatePaths.h"

namespace {

constexpr const char* kUsage =
    "usage: appbar-demo [--registry FILE]                 the demo, driven from the terminal\n"
    "       appbar-demo --script FILE|- [--registry FILE]  runs a scenario (- reads standard input)\n";

// A person at the terminal; the prompt only when there is one.
class ConsoleLines : public scenario::LineSource {
 public:
  std::optional<scenario::SourceLine> Next() override {
    if (FEnded) return std::nullopt;
    // The person first sees the screen the program started on.
    if (FNumber == 0) return scenario::SourceLine{++FNumber, "show"};
    if (isatty(STDIN_FILENO)) std::cout << "appbar-demo> " << std::flush;
    std::string text;
    if (!std::getline(std::cin, text)) {
      FEnded = true;
      if (isatty(STDIN_FILENO)) std::cout << '\n';
      return std::nullopt;
    }
    return scenario::SourceLine{++FNumber, text};
  }

 private:
  bool FEnded = false;
  int FNumber = 0;
};

bool ReadLines(const std::string& file, std::vector<std::string>& lines) {
  std::ifstream stream;
  std::istream* in = &std::cin;
  if (file != "-") {
    stream.open(file);
    if (!stream) return false;
    in = &stream;
  }
  for (std::string line; std::getline(*in, line);) lines.push_back(line);
  return !in->bad();
}

int RunScript(const std::string& file, const std::string& registry) {
  std::vector<std::string> lines;
  if (!ReadLines(file, lines)) {
    std::cerr << "appbar-demo: cannot read " << file << '\n';
    return 2;
  }
  // A failure leaves a picture of the screen in the working folder, named after the script.
  const std::string stem = file == "-" ? "script" : std::filesystem::path(file).stem().string();
  return scenario::RunScript(std::move(lines), registry, std::cout, std::cerr, stem + ".failure.png");
}

void IgnoreInterrupt(int) {}

int RunInteractive(const std::string& registry) {
  // Ctrl+C ends the session as end of input does: the program closes and its
  // settings are saved. Without SA_RESTART the pending read gives up.
  struct sigaction interrupt {};
  interrupt.sa_handler = IgnoreInterrupt;
  sigemptyset(&interrupt.sa_mask);
  sigaction(SIGINT, &interrupt, nullptr);

  sim::ResetDesktop();
  const std::filesystem::path file = registry.empty() ? sim::DefaultRegistryFile() : std::filesystem::path(registry);
  scenario::UseRegistryFileOrDefaults(file, std::cerr);
  std::cout << "AppBar demo on a simulated " << GetSystemMetrics(SM_CXSCREEN) << " x " << GetSystemMetrics(SM_CYSCREEN)
            << " desktop; settings are kept in " << file.string() << ".\n"
            << "Type help for the commands, show to see the screen, quit to leave. Time passes as you\n"
            << "type, and wait MS lets more pass.\n";
  ConsoleLines source;
  scenario::ScenarioRunner runner(std::cout, std::cerr, true);
  runner.Run(source, true);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string script;
  std::string registry;
  bool haveScript = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--script" || arg == "--registry") && i + 1 < argc) {
      (arg == "--script" ? script : registry) = argv[++i];
      haveScript = haveScript || arg == "--script";
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      std::cerr << "appbar-demo: unexpected argument '" << arg << "'\n" << kUsage;
      return 2;
    }
  }
  return haveScript ? RunScript(script, registry) : RunInteractive(registry);
}
