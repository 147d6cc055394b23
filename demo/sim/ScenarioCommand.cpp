#include "demo/sim/ScenarioCommand.h"

#include "demo/sim/ScenarioArguments.h"
#include "demo/sim/ScenarioCommandTable.h"

namespace scenario {

Command ParseCommand(const std::vector<Word>& words) {
  if (words.empty()) Fail("an empty command");
  const Verb* verb = FindVerb(words[0].raw);
  if (verb == nullptr) Fail("unknown command '" + words[0].raw + "' (help lists them)");
  Command command;
  verb->read(*verb, words, command);
  command.afterwards = verb->afterwards;
  return command;
}

}  // namespace scenario
