// A scenario script of any text: each line is split into words and read as a
// command, and the whole script checked, the way the runner reads a script
// before it runs it. A line the language cannot read is a SyntaxError; words
// written back and split again are the same words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "demo/sim/ScenarioCommand.h"
#include "demo/sim/ScenarioRunner.h"
#include "demo/sim/ScriptWords.h"
#include "fuzz/FuzzCheck.h"

namespace {

std::vector<std::string> RawWords(const std::vector<scenario::Word>& words) {
  std::vector<std::string> raw;
  for (const scenario::Word& word : words) raw.push_back(word.raw);
  return raw;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  for (const std::string& line : lines) {
    try {
      const std::vector<scenario::Word> words = scenario::SplitWords(line);
      FUZZ_CHECK(RawWords(scenario::SplitWords(scenario::JoinRaw(words))) == RawWords(words));
      if (!words.empty()) scenario::ParseCommand(words);
    } catch (const scenario::SyntaxError&) {
    }
  }
  try {
    scenario::CheckScript(lines);
  } catch (const scenario::SyntaxError&) {
  }
  return 0;
}
