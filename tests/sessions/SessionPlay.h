// Playing sessions on a fresh simulated desktop through the scenario runner,
// with the invariants checked after every line, and shortening a failing one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/sessions/SessionInvariants.h"

namespace sessions {

struct SessionResult {
  std::vector<std::string> lines;  // as they ran, up to the one that broke an invariant
  std::optional<Violation> violation;
};

// A random session of `steps` lines from `seed`.
SessionResult PlayRandomSession(uint64_t seed, int steps);
// A script, line by line. A script the language cannot read breaks "command".
SessionResult PlayScript(const std::vector<std::string>& lines);

// The fewest of `lines` that still break `invariant`, found by dropping
// chunks, then single lines, each candidate played from a fresh desktop.
// `plays` counts the sessions played.
std::vector<std::string> Shorten(std::vector<std::string> lines, const std::string& invariant, int& plays);

// A failing session as a script for tests/scenarios/.
std::string ScriptText(const std::string& origin, const std::vector<std::string>& lines, const Violation& violation);

}  // namespace sessions
