/*
 * Parses the topic that follows print or expect. The topic's entry is found by its exact name,
 * then the argument its TopicArgument asks for is read. Unless `extra` allows expected words to
 * follow, any words left over are refused. Every error goes through Fail.
 */
#include "demo/sim/ScenarioTopics.h"

#include "demo/sim/ScenarioArguments.h"
#include "demo/sim/ScenarioHelp.h"

namespace scenario {

namespace {

const TopicEntry& FindTopic(const Word& word) {
  for (const TopicEntry& entry : kTopics)
    if (entry.name == word.raw) return entry;
  std::string list;
  for (const TopicEntry& entry : kTopics)
    if (entry.listedWhenMistyped) list += (list.empty() ? "" : ", ") + std::string(entry.name);
  Fail("topic '" + word.raw + "' is none of " + list);
}

[[noreturn]] void UsageFail(const TopicEntry& entry) { Fail("usage: " + std::string(entry.usage)); }

}  // namespace

Query ParseQuery(const std::vector<Word>& words, size_t first, bool extra) {
  // With no word after the verb, the message carries the whole command summary.
  if (words.size() <= first) Fail("which topic? " + std::string(CommandSummary()));
  const TopicEntry& entry = FindTopic(words[first]);
  Query query;
  query.topic = entry.topic;
  const bool argumentFollows = words.size() > first + 1;
  size_t used = 1;
  switch (entry.argument) {
    case TopicArgument::None: break;
    case TopicArgument::Edge:
      if (!argumentFollows) UsageFail(entry);
      query.edge = Edge(words[first + 1]);
      used = 2;
      break;
    case TopicArgument::MonitorNumber:
      // workarea N names a monitor; on its own it is the primary's. After
      // expect the area's four numbers follow, so N makes them five.
      if (words.size() == first + 2 || (extra && words.size() == first + 6)) {
        query.monitor = Number(words[first + 1], 1, kMaxMonitors);
        used = 2;
      }
      break;
    case TopicArgument::Caption:
      if (!argumentFollows) UsageFail(entry);
      query.name = words[first + 1].text;
      used = 2;
      break;
    case TopicArgument::ValueName: {
      if (!argumentFollows) UsageFail(entry);
      auto [name, rest] = NameAndRest(words[first + 1].raw);
      if (name.empty()) Fail("a value needs a name");
      // Without `extra`, anything after the value's name is refused. With it, the rest may hold
      // the expected value.
      if (!extra && !rest.empty()) UsageFail(entry);
      query.name = name;
      used = 2;
      break;
    }
  }
  // Names the first word left over: "print rect x" gives "'x' is one word too many".
  if (!extra && words.size() > first + used) Fail("'" + words[first + used].raw + "' is one word too many");
  return query;
}

}  // namespace scenario
