/*
 * Builds the text `help` shows from the verb, topic and key tables. Verbs come one row per table
 * line, topics are wrapped by WrapList, and the key heading and key names follow. CommandSummary
 * joins these once and keeps the result.
 */
#include "demo/sim/ScenarioHelp.h"

#include "demo/sim/ScenarioArguments.h"
#include "demo/sim/ScenarioCommandTable.h"
#include "demo/sim/ScenarioTopics.h"

namespace scenario {

namespace {

std::string CommandsHelp() {
  std::string text =
      "Commands, one a line (\"#\" starts a comment; write a caption or name with blanks in double quotes):";
  const Verb* previous = nullptr;
  for (const Verb& verb : Verbs()) {
    // A verb with the same line as the one before joins its row after " | ". Any other verb starts
    // a new indented row.
    text += previous != nullptr && previous->line == verb.line ? " | " : "\n  ";
    text += verb.usage;
    if (!verb.note.empty()) text += " (" + std::string(verb.note) + ")";
    previous = &verb;
  }
  return text;
}

std::string TopicsHelp() {
  constexpr std::string_view kHead = "Topics: ";
  std::vector<ListItem> items;
  for (const TopicEntry& topic : kTopics) {
    ListItem item{std::string(topic.usage)};
    if (!topic.note.empty()) item = {item.text + " (" + std::string(topic.note) + ")", true};
    items.push_back(std::move(item));
  }
  return std::string(kHead) + WrapList(items, kHead.size());
}

}  // namespace

std::string WrapList(const std::vector<ListItem>& items, size_t column) {
  constexpr size_t kWidth = 120;
  constexpr std::string_view kIndent = "\n  ";
  std::string text;
  size_t lineStart = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string item = items[i].text + (i + 1 < items.size() ? "," : "");
    if (i > 0) {
      // The length the line would reach: the column it began at, the characters written since, a
      // blank, and the item. For example, column 8, 100 characters written and a 15-character item
      // give 124, which is over 120, so the item wraps.
      const size_t lineLength = column + text.size() - lineStart + 1 + item.size();
      if (items[i].ownLine || lineLength > kWidth) {
        text += kIndent;
        lineStart = text.size();
        // A wrapped line starts after the two-blank indent, which is column 2, because the newline
        // in kIndent takes no column.
        column = kIndent.size() - 1;
      } else {
        text += ' ';
      }
    }
    text += item;
  }
  return text;
}

const char* CommandSummary() {
  // A function-local static is built on the first call, so the returned pointer stays valid on
  // every later call.
  static const std::string summary =
      CommandsHelp() + "\n" + TopicsHelp() + "\n" + std::string(kKeysHeading) + KeyNamesHelp();
  return summary.c_str();
}

}  // namespace scenario
