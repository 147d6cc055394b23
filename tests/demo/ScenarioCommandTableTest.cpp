// The scenario language's tables: each verb and topic reads under its own
// name, its usage is what a wrong line is told, and help lists every form.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "demo/sim/ScenarioCommand.h"
#include "demo/sim/ScenarioCommandTable.h"
#include "demo/sim/ScenarioHelp.h"
#include "demo/sim/ScenarioTopics.h"

namespace {

using scenario::Verb;

std::vector<scenario::Word> Words(const std::string& line) { return scenario::SplitWords(line); }

// The message a line gets, or empty when it reads.
std::string ParseError(const std::string& line) {
  try {
    scenario::ParseCommand(Words(line));
    return {};
  } catch (const scenario::SyntaxError& e) {
    return e.what();
  }
}

TEST(ScenarioCommandTable, EachVerbIsFoundByItsOwnNameOnceAndEachFormStartsWithIt) {
  std::set<std::string_view> names;
  for (const Verb& verb : scenario::Verbs()) {
    SCOPED_TRACE(verb.name);
    EXPECT_TRUE(names.insert(verb.name).second) << "listed twice";
    EXPECT_EQ(scenario::FindVerb(verb.name), &verb);
    EXPECT_NE(verb.read, nullptr);
    for (std::string_view form : scenario::Forms(verb)) {
      EXPECT_TRUE(form == verb.name || form.starts_with(std::string(verb.name) + " ")) << form;
    }
  }
  EXPECT_EQ(scenario::FindVerb("fly"), nullptr);
}

TEST(ScenarioCommandTable, HelpListsEveryFormOfEveryVerbAndEveryTopic) {
  const std::string help = scenario::CommandSummary();
  for (const Verb& verb : scenario::Verbs()) {
    for (std::string_view form : scenario::Forms(verb)) EXPECT_NE(help.find(form), std::string::npos) << form;
  }
  for (const scenario::TopicEntry& topic : scenario::kTopics)
    EXPECT_NE(help.find(topic.usage), std::string::npos) << topic.usage;
}

// The terminal reads every line through the table, so a word it obeys is a
// verb, and help lists it with the rest.
TEST(ScenarioCommandTable, TheWordsThatEndASessionAreVerbsThatHelpLists) {
  const std::string help = scenario::CommandSummary();
  for (const char* name : {"quit", "exit"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(scenario::FindVerb(name), nullptr);
    EXPECT_EQ(scenario::ParseCommand(Words(name)).op, scenario::Op::Quit);
    const bool listed = help.find(std::string("\n  ") + name) != std::string::npos ||
                        help.find(std::string(" | ") + name) != std::string::npos;
    EXPECT_TRUE(listed) << help;
  }
}

// A line with words to spare is told the verb's usage: every form, or the
// one the line comes closest to.
TEST(ScenarioCommandTable, ALineWithWordsToSpareIsToldTheVerbsUsage) {
  // These take the rest of the line: a topic and the state expected of it, or a property's value.
  const std::set<std::string_view> restOfLine = {"print", "expect", "set"};
  for (const Verb& verb : scenario::Verbs()) {
    if (restOfLine.contains(verb.name)) continue;
    SCOPED_TRACE(verb.name);
    const std::string error = ParseError(std::string(verb.name) + " 1 2 3 4 5 6 7 8 9 10");
    ASSERT_TRUE(error.starts_with("usage: ")) << error;
    bool namesAForm = false;
    for (std::string_view form : scenario::Forms(verb)) namesAForm |= error.find(form) != std::string::npos;
    EXPECT_TRUE(namesAForm) << error;
  }
}

TEST(ScenarioCommandTable, UsageNamesTheFormsAsAlternatives) {
  EXPECT_EQ(scenario::UsageMessage({"a"}), "usage: a");
  EXPECT_EQ(scenario::UsageMessage({"a", "b"}), "usage: a, or b");
  EXPECT_EQ(scenario::UsageMessage({"a", "b", "c"}), "usage: a, b or c");
  EXPECT_EQ(ParseError("taskbar"), "usage: taskbar left|top|right|bottom SIZE, or taskbar none");
  EXPECT_EQ(ParseError("value"),
            "usage: value \"NAME\"=dword:XXXXXXXX, value \"NAME\"=hex:XX or value \"NAME\" delete");
}

// Each topic is read as itself: a name mapped to another topic's report
// would print the wrong state under the right word.
TEST(ScenarioTopics, EachNameReadsAsItsOwnTopicOrAsksForItsArgument) {
  std::set<std::string_view> names;
  std::set<scenario::Topic> topics;
  for (const scenario::TopicEntry& entry : scenario::kTopics) {
    SCOPED_TRACE(entry.name);
    EXPECT_TRUE(names.insert(entry.name).second) << "named twice";
    EXPECT_TRUE(topics.insert(entry.topic).second) << "another name reads as this topic";
    EXPECT_TRUE(entry.usage.starts_with(entry.name)) << entry.usage;
    const std::string print = "print " + std::string(entry.name);
    if (entry.argument == scenario::TopicArgument::None || entry.argument == scenario::TopicArgument::MonitorNumber) {
      EXPECT_EQ(scenario::ParseCommand(Words(print)).query.topic, entry.topic);
    } else {
      EXPECT_EQ(ParseError(print), "usage: " + std::string(entry.usage));
    }
  }
  const scenario::Command value = scenario::ParseCommand(Words("print value \"Docking Width\""));
  EXPECT_EQ(value.query.topic, scenario::Topic::Value);
  EXPECT_EQ(value.query.name, "Docking Width");
  EXPECT_EQ(scenario::ParseCommand(Words("expect autohide right yes")).query.edge, 2u);
  EXPECT_EQ(scenario::ParseCommand(Words("expect workarea 2 0 0 800 600")).query.monitor, 2);
}

}  // namespace
