/*
 * Splits a scenario line into words and joins them back. Each Word keeps its raw form with the
 * quotes and its text without them.
 */
#include "demo/sim/ScriptWords.h"

namespace scenario {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::vector<Word> SplitWords(std::string_view line) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    // A '#' where a word would start ends the line as a comment.
    if (i == line.size() || line[i] == '#') break;
    Word word;
    bool quoted = false;
    for (; i < line.size(); ++i) {
      const char c = line[i];
      // A quote toggles quoting and is kept only in raw, so "a b"c yields the text a bc.
      if (c == '"') {
        quoted = !quoted;
        word.raw += c;
        continue;
      }
      if (!quoted && (IsBlank(c) || c == '#')) break;
      word.raw += c;
      word.text += c;
    }
    if (quoted) throw SyntaxError("a double quote is not closed");
    words.push_back(std::move(word));
  }
  return words;
}

std::string JoinRaw(const std::vector<Word>& words, size_t first) {
  std::string result;
  for (size_t i = first; i < words.size(); ++i) {
    if (!result.empty()) result += ' ';
    result += words[i].raw;
  }
  return result;
}

}  // namespace scenario
