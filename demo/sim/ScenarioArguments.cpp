/*
 * Reads argument words into numbers, choices, edges, buttons, key codes and registry data. Each
 * reader raises SyntaxError through Fail with a message for the script's author. Key names are
 * looked up case-insensitively in a table first, then as a single letter or digit, then as F1 to
 * F12. KeyNamesHelp builds the help list from the same table once and reuses it in the unknown-key
 * message. ReadValueData produces bytes in registry layout, with a DWORD little-endian.
 */
#include "demo/sim/ScenarioArguments.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "demo/sim/ScenarioHelp.h"

namespace scenario {

void Fail(const std::string& message) { throw SyntaxError(message); }

// from_chars must consume the whole word. "12px" stops before 'p' and fails; "+5" fails because
// from_chars takes no plus sign; and a value outside int fails as not a whole number. Both bounds
// are inclusive.
int Number(const Word& word, int minimum, int maximum) {
  int value = 0;
  const std::string& t = word.raw;
  auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (error != std::errc{} || end != t.data() + t.size()) Fail("'" + t + "' is not a whole number");
  if (value < minimum) Fail("'" + t + "' is too small (at least " + std::to_string(minimum) + ")");
  if (value > maximum) Fail("'" + t + "' is too large (at most " + std::to_string(maximum) + ")");
  return value;
}

// Matching is exact and case-sensitive, and the result is the position in the list: "top" among
// left, top, right, bottom gives 1.
size_t Choice(const Word& word, std::initializer_list<std::string_view> choices, const char* what) {
  size_t i = 0;
  for (std::string_view choice : choices) {
    if (word.raw == choice) return i;
    ++i;
  }
  std::string list;
  for (std::string_view choice : choices) list += (list.empty() ? "" : ", ") + std::string(choice);
  Fail(std::string(what) + " '" + word.raw + "' is none of " + list);
}

// Positions 0 to 3 are taken as the ABE edge codes in the same order.
UINT Edge(const Word& word) { return static_cast<UINT>(Choice(word, {"left", "top", "right", "bottom"}, "edge")); }

// A missing word means the left button, false.
bool Button(const std::vector<Word>& words, size_t index) {
  if (words.size() <= index) return false;
  return Choice(words[index], {"left", "right"}, "button") == 1;
}

namespace {

// The keys the language names, as written in scripts (any case).
struct KeyName {
  std::string_view name;
  int vk;
  std::string_view note;  // for help, where the name alone does not say it
};
// The table's order is the order the help lists the keys in.
constexpr KeyName kKeyNames[] = {
    {"shift", VK_SHIFT, {}},
    {"ctrl", VK_CONTROL, {}},
    {"alt", VK_MENU, {}},
    {"Tab", VK_TAB, {}},
    {"Space", VK_SPACE, {}},
    {"Enter", VK_RETURN, {}},
    {"Escape", VK_ESCAPE, {}},
    {"Backspace", VK_BACK, {}},
    {"Left", VK_LEFT, {}},
    {"Right", VK_RIGHT, {}},
    {"Up", VK_UP, {}},
    {"Down", VK_DOWN, {}},
    {"Home", VK_HOME, {}},
    {"End", VK_END, {}},
    {"PageUp", VK_PRIOR, {}},
    {"PageDown", VK_NEXT, {}},
    {"Insert", VK_INSERT, {}},
    {"Delete", VK_DELETE, {}},
    {"Apps", VK_APPS, "the context menu key"},
};
// The keys KeyCode reads by pattern rather than from the list.
constexpr std::string_view kKeyPatterns[] = {"F1-F12", "A-Z", "0-9"};

// Requires equal length and compares case-insensitively, so "TAB" matches "Tab".
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// An empty string is not hex, so "=dword:" with no digits is refused.
bool IsHex(std::string_view digits) {
  return !digits.empty() && digits.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

}  // namespace

const std::string& KeyNamesHelp() {
  // Built on the first call and kept, with its lines wrapped and indented to the width of the keys
  // heading.
  static const std::string help = [] {
    std::vector<ListItem> items;
    for (const KeyName& key : kKeyNames)
      items.push_back({std::string(key.name) + (key.note.empty() ? "" : " (" + std::string(key.note) + ")")});
    for (std::string_view pattern : kKeyPatterns) items.push_back({std::string(pattern)});
    return WrapList(items, kKeysHeading.size());
  }();
  return help;
}

int KeyCode(std::string_view name) {
  for (const KeyName& key : kKeyNames)
    if (SameName(key.name, name)) return key.vk;
  // A single letter or digit gives its uppercase ASCII code, which is its virtual key code: "a"
  // gives 'A', 65.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return std::toupper(static_cast<unsigned char>(name[0]));
  // F plus a number from 1 to 12: "F4" gives VK_F1 + 3, "F13" fails, and "F" alone was already
  // taken as the letter.
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    if (error == std::errc{} && end == name.data() + name.size() && n >= 1 && n <= 12) return VK_F1 + n - 1;
  }
  Fail("no key is named '" + std::string(name) + "' (keys: " + KeyNamesHelp() + ")");
}

// A blank gives Space and a digit gives itself. A capital gives Shift, then the letter; a
// lowercase letter gives the same letter code without Shift. Anything else is refused.
std::vector<int> KeysTyping(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (c == ' ') return {VK_SPACE};
  if (std::isdigit(u) || std::isupper(u)) return std::isupper(u) ? std::vector<int>{VK_SHIFT, u} : std::vector<int>{u};
  if (std::islower(u)) return {std::toupper(u)};
  Fail(std::string("the keyboard types letters, digits and blanks, not '") + c + "'");
}

// "\"Docking Width\"=dword:40" splits into Docking Width and =dword:40. An unquoted word splits at
// its first '=', and the rest keeps the '='. With no '=', the rest is empty.
std::pair<std::string, std::string> NameAndRest(const std::string& raw) {
  if (!raw.empty() && raw.front() == '"') {
    const size_t close = raw.find('"', 1);
    if (close == std::string::npos) Fail("a double quote is not closed");
    return {raw.substr(1, close - 1), raw.substr(close + 1)};
  }
  const size_t equals = raw.find('=');
  if (equals == std::string::npos) return {raw, ""};
  return {raw.substr(0, equals), raw.substr(equals)};
}

ValueData ReadValueData(const std::string& rest) {
  constexpr std::string_view kDword = "=dword:", kHex = "=hex:";
  const std::string_view r = rest;
  ValueData data;
  if (r.starts_with(kDword)) {
    const std::string_view digits = r.substr(kDword.size());
    if (!IsHex(digits) || digits.size() > 8) Fail("a dword is up to 8 hex digits: dword:0000001e");
    // At most eight hex digits always fit a DWORD.
    const DWORD value = static_cast<DWORD>(std::stoul(std::string(digits), nullptr, 16));
    data.type = REG_DWORD;
    // Bytes go lowest first: 0000001e becomes 1e 00 00 00.
    for (int i = 0; i < 4; ++i) data.bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
    return data;
  }
  if (r.starts_with(kHex)) {
    std::string_view bytes = r.substr(kHex.size());
    data.type = REG_BINARY;
    // Each piece must be one or two hex digits. A trailing comma is refused, and "=hex:" alone
    // yields no bytes.
    while (!bytes.empty()) {
      const size_t comma = bytes.find(',');
      const std::string_view one = bytes.substr(0, comma);
      if (!IsHex(one) || one.size() > 2) Fail("hex bytes are written hex:1f or hex:1f,00");
      data.bytes.push_back(static_cast<BYTE>(std::stoul(std::string(one), nullptr, 16)));
      if (comma == std::string_view::npos) break;
      bytes.remove_prefix(comma + 1);
      if (bytes.empty()) Fail("hex bytes are written hex:1f or hex:1f,00");
    }
    return data;
  }
  Fail("a value is written \"NAME\"=dword:XXXXXXXX, \"NAME\"=hex:XX or \"NAME\" delete");
}

}  // namespace scenario
