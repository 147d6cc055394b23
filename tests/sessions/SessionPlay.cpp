#include "tests/sessions/SessionPlay.h"

#include <sstream>

#include "demo/sim/ScenarioRunner.h"
#include "platform/sim/drivers/Driver.h"
#include "tests/sessions/SessionGenerator.h"

namespace sessions {

namespace {

// The runner's source of lines: before handing out the next line it checks
// the state the previous one left, and ends the session at the first broken
// invariant. Lines come from a script or from the generator.
class CheckedSession : public scenario::LineSource {
 public:
  explicit CheckedSession(std::vector<std::string> script) : FScript(std::move(script)) {}
  CheckedSession(uint64_t seed, int steps) : FGenerator(seed), FSteps(steps) {}

  std::optional<scenario::SourceLine> Next() override {
    if (FEnded) return std::nullopt;
    const Observation now = Observe();
    if (FLines.empty()) {
      FStart = ResourcesInUse();
      FChecker.Begin(now);
    } else if ((FViolation = FChecker.AfterLine(FLines.back(), now))) {
      FEnded = true;
      return std::nullopt;
    }
    std::string line;
    if (FGenerator) {
      if (static_cast<int>(FLines.size()) >= FSteps) return End();
      line = FGenerator->NextLine(now);
    } else {
      if (FLines.size() >= FScript.size()) return End();
      line = FScript[FLines.size()];
    }
    FLines.push_back(line);
    return scenario::SourceLine{static_cast<int>(FLines.size()), line};
  }

  SessionResult Result(int status, const std::string& errors) {
    if (!FViolation && status != 0) FViolation = Violation{"command", errors.substr(0, errors.find('\n'))};
    if (!FViolation) {
      const Resources end = ResourcesInUse();
      if (!(end == FStart))
        FViolation = Violation{"left-over", "at the end " + end.Text() + "; at the start " + FStart.Text()};
    }
    return {std::move(FLines), std::move(FViolation)};
  }

 private:
  std::nullopt_t End() {
    FEnded = true;
    return std::nullopt;
  }

  std::vector<std::string> FScript;
  std::optional<SessionGenerator> FGenerator;
  int FSteps = 0;
  std::vector<std::string> FLines;
  SessionChecker FChecker;
  std::optional<Violation> FViolation;
  Resources FStart;
  bool FEnded = false;
};

// As the demo runs a script: a fresh desktop, an empty registry in memory.
SessionResult Play(CheckedSession& session) {
  sim::ResetDesktop();
  sim::UseRegistryFile({});
  std::ostringstream out, err;
  int status = 0;
  {
    scenario::ScenarioRunner runner(out, err, false);
    status = runner.Run(session);
  }
  SessionResult result = session.Result(status, err.str());
  sim::ResetDesktop();
  return result;
}

}  // namespace

SessionResult PlayRandomSession(uint64_t seed, int steps) {
  CheckedSession session(seed, steps);
  return Play(session);
}

SessionResult PlayScript(const std::vector<std::string>& lines) {
  try {
    scenario::CheckScript(lines);
  } catch (const scenario::SyntaxError& e) {
    return {lines, Violation{"command", e.what()}};
  }
  CheckedSession session(lines);
  return Play(session);
}

std::vector<std::string> Shorten(std::vector<std::string> lines, const std::string& invariant, int& plays) {
  const auto stillFails = [&](const std::vector<std::string>& candidate) {
    ++plays;
    const SessionResult result = PlayScript(candidate);
    return result.violation && result.violation->invariant == invariant;
  };
  // Chunks first, halving their size, then single lines, until no line can go.
  for (size_t chunk = std::max<size_t>(lines.size() / 2, 1);; chunk = std::max<size_t>(chunk / 2, 1)) {
    bool dropped = false;
    for (size_t at = 0; at < lines.size();) {
      std::vector<std::string> candidate(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(at));
      candidate.insert(candidate.end(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(at + chunk, lines.size())),
                       lines.end());
      if (!candidate.empty() && stillFails(candidate)) {
        lines = std::move(candidate);
        dropped = true;
      } else {
        at += chunk;
      }
    }
    if (chunk == 1 && !dropped) break;
  }
  return lines;
}

std::string ScriptText(const std::string& origin, const std::vector<std::string>& lines, const Violation& violation) {
  std::string text = "# " + origin + ": " + violation.invariant + "\n# " + violation.detail + "\n";
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace sessions
