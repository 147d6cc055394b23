// desk-sessions: random sessions of the demo on the simulated desktop, with
// the invariants of SessionInvariants.h checked after every step.
//
//   desk-sessions [--plain-window] [--seed FIRST] [--sessions N | --seconds S] [--steps N] [--out DIR]
//   desk-sessions [--plain-window] --replay FILE.scenario
//
// --plain-window hooks the demo's bar on its window as on any program's
// window (the way appbar::DesktopBar works) instead of as the form's component.
// Sessions take the seeds FIRST, FIRST+1, ... Each failing session is
// shortened and printed as a script (and written to DIR with --out); the
// first of each broken invariant is printed whole, later ones are counted.
// Exits 1 when an invariant broke, 2 for a usage error.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "demo/Main.h"
#include "tests/sessions/SessionPlay.h"

namespace {

using sessions::SessionResult;

int Usage() {
  std::cerr << "usage: desk-sessions [--plain-window] [--seed FIRST] [--sessions N | --seconds S] [--steps N] "
               "[--out DIR]\n"
               "       desk-sessions [--plain-window] --replay FILE.scenario\n";
  return 2;
}

int Replay(const std::string& file) {
  std::ifstream in(file);
  if (!in) {
    std::cerr << "cannot read " << file << '\n';
    return 2;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const SessionResult result = sessions::PlayScript(lines);
  if (!result.violation) {
    std::cout << file << ": every invariant held over " << lines.size() << " lines\n";
    return 0;
  }
  std::cout << file << ": line " << result.lines.size() << " (" << result.lines.back() << ") broke "
            << result.violation->invariant << ": " << result.violation->detail << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t firstSeed = 1;
  long sessionCount = 200;
  double seconds = 0;
  int steps = 40;
  std::filesystem::path outDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--plain-window") {
      TForm1::BarOnPlainWindow = true;
      continue;
    }
    if (arg == "--replay" && hasValue) return Replay(argv[++i]);
    if (arg == "--seed" && hasValue)
      firstSeed = std::strtoull(argv[++i], nullptr, 10);
    else if (arg == "--sessions" && hasValue)
      sessionCount = std::atol(argv[++i]);
    else if (arg == "--seconds" && hasValue)
      seconds = std::atof(argv[++i]);
    else if (arg == "--steps" && hasValue)
      steps = std::atoi(argv[++i]);
    else if (arg == "--out" && hasValue)
      outDir = argv[++i];
    else
      return Usage();
  }
  if (steps < 1 || (seconds <= 0 && sessionCount < 1)) return Usage();
  if (!outDir.empty()) std::filesystem::create_directories(outDir);

  const auto begin = std::chrono::steady_clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(); };
  long played = 0, stepsPlayed = 0, failed = 0;
  std::map<std::string, long> broken;  // by invariant
  for (uint64_t seed = firstSeed; seconds > 0 ? elapsed() < seconds : played < sessionCount; ++seed) {
    const SessionResult result = sessions::PlayRandomSession(seed, steps);
    ++played;
    stepsPlayed += static_cast<long>(result.lines.size());
    if (!result.violation) continue;
    ++failed;
    const std::string& invariant = result.violation->invariant;
    // The script must break the same invariant as the session did, or the shortening has nothing to go by.
    const SessionResult replayed = sessions::PlayScript(result.lines);
    if (!replayed.violation || replayed.violation->invariant != invariant) {
      ++broken["replay"];
      std::cout << "seed " << seed << " broke " << invariant << " but its script does not: "
                << (replayed.violation ? replayed.violation->invariant : std::string("nothing")) << '\n';
      continue;
    }
    int plays = 0;
    const std::vector<std::string> shortest = sessions::Shorten(result.lines, invariant, plays);
    const SessionResult again = sessions::PlayScript(shortest);
    const std::string origin = "desk session, seed " + std::to_string(seed) + ", " + std::to_string(steps) +
                               " steps, shortened from " + std::to_string(result.lines.size()) + " lines";
    const std::string script = sessions::ScriptText(origin, shortest, again.violation.value_or(*result.violation));
    if (broken[invariant]++ == 0)
      std::cout << script << std::endl;
    else
      std::cout << "seed " << seed << " breaks " << invariant << " too (" << shortest.size() << " lines)\n";
    if (!outDir.empty()) {
      std::ofstream(outDir / ("seed-" + std::to_string(seed) + "-" + invariant + ".scenario")) << script;
    }
  }
  std::cout << "desk sessions: " << played << " sessions, " << stepsPlayed << " steps in "
            << static_cast<long>(elapsed() + 0.5) << " s; " << failed << " failed";
  for (const auto& [invariant, count] : broken) std::cout << ", " << invariant << " " << count;
  std::cout << std::endl;
  return failed == 0 ? 0 : 1;
}
