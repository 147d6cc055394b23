// Splitting a line of the scenario language into words: words are separated by
// blanks, a double-quoted part of a word may hold blanks, and "#" outside
// quotes starts a comment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "demo/sim/ScenarioFailures.h"

namespace scenario {

struct Word {
  std::string raw;   // as written, quotes included: "Docking Width"=dword:00000020
  std::string text;  // quotes removed: Docking Width=dword:00000020
};

// SyntaxError for a quote left open.
std::vector<Word> SplitWords(std::string_view line);

// The words written back with single blanks, quotes kept.
std::string JoinRaw(const std::vector<Word>& words, size_t first = 0);

}  // namespace scenario
