// The scenario language's verbs, one entry each: what a script writes, how
// the rest of its line is read, and what the runner does once it is carried
// out. Help, usage messages and the runner all take these facts from here.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "demo/sim/ScenarioCommand.h"

namespace scenario {

// The groups help shows on a line each, in this order.
enum class HelpLine {
  Desktop,
  Registry,
  Program,
  Pointer,
  Actions,
  Keyboard,
  Monitors,
  Session,
  OtherBars,
  State,
  End
};

struct Verb {
  std::string_view name;
  // Its forms, separated by " | ", each starting with the name.
  std::string_view usage;
  std::string_view note;  // help only: an example or a remark, or empty
  HelpLine line;
  Afterwards afterwards;
  // Reads words (the verb first) into the command; SyntaxError for words it cannot read.
  void (*read)(const Verb& verb, const std::vector<Word>& words, Command& command);
};

// In the order help lists them.
std::span<const Verb> Verbs();

// The verb with this name, or null.
const Verb* FindVerb(std::string_view name);

// A verb's usage split into its forms.
std::vector<std::string_view> Forms(const Verb& verb);

// "usage: " and the forms as alternatives: "A", "A, or B", "A, B or C".
std::string UsageMessage(const std::vector<std::string_view>& forms);

}  // namespace scenario
