// The text `help` shows, made from the tables of verbs, topics and keys.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scenario {

// The commands and what they take, for help and for messages.
const char* CommandSummary();

// What help writes before the key names, which a message naming the keys
// wraps as help does.
inline constexpr std::string_view kKeysHeading = "Keys: ";

struct ListItem {
  std::string text;
  bool ownLine = false;  // long, with a remark: starts a line of its own
};

// Items joined by ", ", in lines of at most a terminal's 120 columns, each
// line after the first indented by two; the first starts at `column`.
std::string WrapList(const std::vector<ListItem>& items, size_t column);

}  // namespace scenario
