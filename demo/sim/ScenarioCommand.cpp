/*
 * Turns one script line's words into a Command. ParseCommand picks the branch by the verb in
 * words[0], checks the argument count, and fills the op with numbers, edge, flag, name, text or
 * query as the verb needs. Numbers are pushed onto c.numbers in the order the words give them,
 * each checked against its bounds. print and expect hand the topic words to ParseQuery.
 * CommandSummary assembles the help text once from kCommands, the key usage and the key names.
 */
#include "demo/sim/ScenarioCommand.h"

#include <cctype>
#include <charconv>
#include <string>
#include <string_view>

#include "platform/sim/drivers/MonitorDriver.h"

namespace scenario {

namespace {

[[noreturn]] void Fail(const std::string& message) { throw SyntaxError(message); }

// Bounds that keep a command finite and coordinates within what window
// messages carry (16-bit signed).
constexpr int kMaxScreen = 16384;
// The most steps a drag may take.
constexpr int kMaxSteps = 10000;
// One day in milliseconds, 86,400,000: the longest wait.
constexpr int kMaxWait = 24 * 60 * 60 * 1000;
// The highest monitor number accepted by monitor remove, monitor dpi, bar add and workarea.
constexpr int kMaxMonitors = 64;
// The DPI bounds come from the monitor driver, so the parser and the simulation agree.
constexpr int kMinDpi = static_cast<int>(sim::kMinMonitorDpi);
constexpr int kMaxDpi = static_cast<int>(sim::kMaxMonitorDpi);
// The highest bar number bar remove accepts.
constexpr int kMaxBars = 64;

// With the default bounds, only the syntax is checked.
int Number(const Word& word, int minimum = INT32_MIN, int maximum = INT32_MAX) {
  int value = 0;
  const std::string& t = word.raw;
  auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (error != std::errc{} || end != t.data() + t.size()) Fail("'" + t + "' is not a whole number");
  if (value < minimum) Fail("'" + t + "' is too small (at least " + std::to_string(minimum) + ")");
  if (value > maximum) Fail("'" + t + "' is too large (at most " + std::to_string(maximum) + ")");
  return value;
}

// words[0] is the verb, so `n` counts the arguments: "move 5" gives 1, outside 2..2, and fails
// with "usage: move X Y". ParseCommand has already refused an empty list.
void Count(const std::vector<Word>& words, size_t least, size_t most, const char* usage) {
  const size_t n = words.size() - 1;
  if (n < least || n > most) Fail(std::string("usage: ") + usage);
}

// One of the given words; `choices` lists them for the message.
size_t Choice(const Word& word, std::initializer_list<std::string_view> choices, const char* what) {
  // Exact, case-sensitive matching; returns the index, which callers cast or compare.
  size_t i = 0;
  for (std::string_view choice : choices) {
    if (word.raw == choice) return i;
    ++i;
  }
  std::string list;
  for (std::string_view choice : choices) list += (list.empty() ? "" : ", ") + std::string(choice);
  Fail(std::string(what) + " '" + word.raw + "' is none of " + list);
}

// The keys the language names, as written in scripts (any case).
struct KeyName {
  std::string_view name;
  int vk;
};
// Names are matched case-insensitively by SameName, so the case written here matters only for
// help.
constexpr KeyName kKeyNames[] = {
    {"shift", VK_SHIFT},   {"ctrl", VK_CONTROL},    {"alt", VK_MENU},       {"Tab", VK_TAB},
    {"Space", VK_SPACE},   {"Enter", VK_RETURN},    {"Escape", VK_ESCAPE},  {"Backspace", VK_BACK},
    {"Left", VK_LEFT},     {"Right", VK_RIGHT},     {"Up", VK_UP},          {"Down", VK_DOWN},
    {"Home", VK_HOME},     {"End", VK_END},         {"PageUp", VK_PRIOR},   {"PageDown", VK_NEXT},
    {"Insert", VK_INSERT}, {"Delete", VK_DELETE},   {"Apps", VK_APPS},
};
// Used both as the key verb's usage message and in CommandSummary in place of KEYS.
constexpr const char* kKeyUsage = "key NAME[+NAME...] | key down|up NAME";
// Written out by hand, so it must name the same keys as kKeyNames and KeyCode's letter, digit and
// F patterns.
constexpr const char* kKeyNamesHelp =
    "shift, ctrl, alt, Tab, Space, Enter, Escape, Backspace, Left, Right, Up, Down, Home, End, PageUp, PageDown,\n"
    "  Insert, Delete, Apps (the context menu key), F1-F12, A-Z, 0-9";

// "TAB" matches "Tab"; different lengths never match.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The lookup order is the table, then a single letter or digit as its uppercase code ("a" gives
// 65), then F1 to F12 ("f4" gives VK_F1 + 3).
int KeyCode(std::string_view name) {
  for (const KeyName& key : kKeyNames)
    if (SameName(key.name, name)) return key.vk;
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return std::toupper(static_cast<unsigned char>(name[0]));
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    if (error == std::errc{} && end == name.data() + name.size() && n >= 1 && n <= 12) return VK_F1 + n - 1;
  }
  Fail("no key is named '" + std::string(name) + "' (keys: " + kKeyNamesHelp + ")");
}

// Index 0 to 3 in the left, top, right, bottom order is returned as the edge code.
UINT Edge(const Word& word) {
  return static_cast<UINT>(Choice(word, {"left", "top", "right", "bottom"}, "edge"));
}

// With no word at `index`, the left button (false) is used.
bool Button(const std::vector<Word>& words, size_t index) {
  if (words.size() <= index) return false;
  return Choice(words[index], {"left", "right"}, "button") == 1;
}

// "NAME"=rest or NAME=rest: the name, and what follows the name.
std::pair<std::string, std::string> NameAndRest(const std::string& raw) {
  if (!raw.empty() && raw.front() == '"') {
    const size_t close = raw.find('"', 1);
    if (close == std::string::npos) Fail("a double quote is not closed");
    return {raw.substr(1, close - 1), raw.substr(close + 1)};
  }
  // Unquoted, the word splits at its first '=': "Width=dword:40" gives Width and =dword:40, and no
  // '=' leaves the rest empty.
  const size_t equals = raw.find('=');
  if (equals == std::string::npos) return {raw, ""};
  return {raw.substr(0, equals), raw.substr(equals)};
}

bool IsHex(std::string_view digits) {
  return !digits.empty() && digits.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

// =dword:0000001e or =hex:1f,00 (an empty hex: is a value of no bytes).
void ValueData(const std::string& rest, Command& command) {
  // Appends to command.valueData, so it expects a fresh Command. A DWORD goes in lowest byte
  // first: 0000001e becomes 1e 00 00 00.
  constexpr std::string_view kDword = "=dword:", kHex = "=hex:";
  const std::string_view r = rest;
  if (r.starts_with(kDword)) {
    const std::string_view digits = r.substr(kDword.size());
    if (!IsHex(digits) || digits.size() > 8) Fail("a dword is up to 8 hex digits: dword:0000001e");
    const DWORD value = static_cast<DWORD>(std::stoul(std::string(digits), nullptr, 16));
    command.valueType = REG_DWORD;
    for (int i = 0; i < 4; ++i) command.valueData.push_back(static_cast<BYTE>(value >> (8 * i)));
    return;
  }
  if (r.starts_with(kHex)) {
    std::string_view bytes = r.substr(kHex.size());
    command.valueType = REG_BINARY;
    // Each comma-separated piece is one or two hex digits. A trailing comma fails, and "=hex:"
    // alone gives no bytes.
    while (!bytes.empty()) {
      const size_t comma = bytes.find(',');
      const std::string_view one = bytes.substr(0, comma);
      if (!IsHex(one) || one.size() > 2) Fail("hex bytes are written hex:1f or hex:1f,00");
      command.valueData.push_back(static_cast<BYTE>(std::stoul(std::string(one), nullptr, 16)));
      if (comma == std::string_view::npos) break;
      bytes.remove_prefix(comma + 1);
      if (bytes.empty()) Fail("hex bytes are written hex:1f or hex:1f,00");
    }
    return;
  }
  Fail("a value is written \"NAME\"=dword:XXXXXXXX, \"NAME\"=hex:XX or \"NAME\" delete");
}

// The topic and its argument from words[first...]; with `extra`, further
// words (the expected state) may follow.
Query ParseQuery(const std::vector<Word>& words, size_t first, bool extra) {
  // Without a topic word, the message carries the whole command summary.
  if (words.size() <= first) Fail("which topic? " + std::string(CommandSummary()));
  Query query;
  // "monitor" is read apart, so the list a mistyped topic gets stays that of
  // one screen; help names it.
  if (words[first].raw == "monitor") {
    query.topic = Topic::Monitor;
  } else if (words[first].raw == "dpi") {
    query.topic = Topic::Dpi;
  } else if (words[first].raw == "focus") {
    query.topic = Topic::Focus;
  } else {
    // The list's position becomes the Topic value, so the order of these names must follow the
    // enumerators' values.
    query.topic = static_cast<Topic>(
        Choice(words[first], {"placement", "rect", "workarea", "caption", "toolwindow", "topmost", "taskbutton",
                              "registered", "autohide", "checkbox", "value", "running", "error", "frames"},
               "topic"));
  }
  // Counts the words the topic and its argument take up. Without `extra`, anything beyond them is
  // refused.
  size_t used = 1;
  switch (query.topic) {
    case Topic::AutoHide:
      if (words.size() <= first + 1) Fail("usage: autohide left|top|right|bottom");
      query.edge = Edge(words[first + 1]);
      used = 2;
      break;
    case Topic::WorkArea:
      // workarea N names a monitor; on its own it is the primary's. After
      // expect the area's four numbers follow, so N makes them five.
      if (words.size() == first + 2 || (extra && words.size() == first + 6)) {
        query.monitor = Number(words[first + 1], 1, kMaxMonitors);
        used = 2;
      }
      break;
    case Topic::CheckBox:
      if (words.size() <= first + 1) Fail("usage: checkbox \"CAPTION\"");
      query.name = words[first + 1].text;
      used = 2;
      break;
    case Topic::Value: {
      if (words.size() <= first + 1) Fail("usage: value \"NAME\"");
      auto [name, rest] = NameAndRest(words[first + 1].raw);
      if (name.empty()) Fail("a value needs a name");
      // After print, any =dword:… following the name is refused. After expect, it belongs to the
      // expected line.
      if (!extra && !rest.empty()) Fail("usage: value \"NAME\"");
      query.name = name;
      used = 2;
      break;
    }
    default:
      break;
  }
  if (!extra && words.size() > first + used) Fail("'" + words[first + used].raw + "' is one word too many");
  return query;
}

// KEYS in this text is replaced by CommandSummary, which must find it there.
constexpr const char* kCommands = R"(Commands, one a line ("#" starts a comment; write a caption or name with blanks in double quotes):
  screen W H | taskbar left|top|right|bottom SIZE | taskbar none | dragfullwindows on|off
  value "NAME"=dword:XXXXXXXX | value "NAME"=hex:XX | value "NAME" delete
  start | close | restart
  move X Y | press left|right | release left|right | click X Y [left|right] | dblclick X Y
  drag X1 Y1 X2 Y2 [STEPS] | menu CAPTION | check CAPTION | wait MS | set PATH VALUE
  KEYS | type TEXT (each character as its keys)
  monitor add X Y W H [dpi N] | monitor dpi N DPI | monitor remove N
  fullscreen open|close | arrange begin|end | logoff [cancelled] | shell restart
  bar add left|top|right|bottom SIZE [monitor N] | bar remove N
  print TOPIC | expect LINE | show [FILE.png [frames]] | help
Topics: placement, rect, workarea [N], caption, toolwindow, topmost, taskbutton, registered,
  autohide EDGE, checkbox "CAPTION", value "NAME", running, error, monitor, dpi,
  focus (the name of the control with the keyboard focus, or of the form),
  frames (the form's last slide: a line "frame TIME L T R B" for each step;
  show FILE.png frames draws it as an animated picture, a screen for each step))";

}  // namespace

// The static string is built on the first call, so the returned pointer stays valid for the rest
// of the program.
const char* CommandSummary() {
  static const std::string summary = [] {
    std::string text = kCommands;
    const std::string_view mark = "KEYS";
    // Replaces the KEYS mark in place with the key verb's usage and two examples; the key names
    // are appended on a line of their own.
    text.replace(text.find(mark), mark.size(), std::string(kKeyUsage) + " (key shift+Tab, key alt+F4)");
    return text + "\nKeys: " + kKeyNamesHelp;
  }();
  return summary.c_str();
}

std::vector<int> KeysTyping(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (c == ' ') return {VK_SPACE};
  if (std::isdigit(u) || std::isupper(u)) return std::isupper(u) ? std::vector<int>{VK_SHIFT, u} : std::vector<int>{u};
  if (std::islower(u)) return {std::toupper(u)};
  Fail(std::string("the keyboard types letters, digits and blanks, not '") + c + "'");
}

Command ParseCommand(const std::vector<Word>& words) {
  if (words.empty()) Fail("an empty command");
  Command c;
  const std::string& verb = words[0].raw;
  // The default range is the 16-bit signed range window messages carry. "drag 0 0 100 50" pushes
  // 0, 0, 100, 50, and the default 8 steps follows.
  auto numbers = [&](size_t from, size_t count, int minimum = -32768, int maximum = 32767) {
    for (size_t i = from; i < from + count; ++i) c.numbers.push_back(Number(words[i], minimum, maximum));
  };
  if (verb == "screen") {
    Count(words, 2, 2, "screen W H");
    c.op = Op::Screen;
    numbers(1, 2, 1, kMaxScreen);
  } else if (verb == "taskbar") {
    // Only the exact two-word form "taskbar none" removes the taskbar; any other form needs an
    // edge and a size.
    if (words.size() == 2 && words[1].raw == "none") {
      c.op = Op::NoTaskbar;
    } else {
      Count(words, 2, 2, "taskbar left|top|right|bottom SIZE, or taskbar none");
      c.op = Op::Taskbar;
      c.edge = Edge(words[1]);
      // A size of 0 is allowed.
      numbers(2, 1, 0, kMaxScreen);
    }
  } else if (verb == "dragfullwindows") {
    Count(words, 1, 1, "dragfullwindows on|off");
    c.op = Op::DragFullWindows;
    // Index 1 is "on", so `on` is true for on.
    c.on = Choice(words[1], {"off", "on"}, "setting") == 1;
  } else if (verb == "value") {
    Count(words, 1, 2, "value \"NAME\"=dword:XXXXXXXX, value \"NAME\"=hex:XX or value \"NAME\" delete");
    auto [name, rest] = NameAndRest(words[1].raw);
    if (name.empty()) Fail("a value needs a name");
    c.name = name;
    // Three words mean NAME delete, and then the name word may carry no =data.
    if (words.size() == 3) {
      if (!rest.empty() || words[2].raw != "delete") Fail("usage: value \"NAME\" delete");
      c.op = Op::DeleteValue;
    } else {
      c.op = Op::SetValue;
      ValueData(rest, c);
    }
  } else if (verb == "start" || verb == "close" || verb == "restart" || verb == "help") {
    // These verbs take no argument, so the verb itself is the usage: "start now" fails with
    // "usage: start".
    Count(words, 0, 0, verb.c_str());
    c.op = verb == "start" ? Op::Start
           : verb == "close" ? Op::Close
           : verb == "restart" ? Op::Restart
                               : Op::Help;
  } else if (verb == "show") {
    Count(words, 0, 2, "show [FILE.png [frames]]");
    c.op = Op::Show;
    if (words.size() >= 2) {
      c.name = words[1].text;
      // More than four characters are required, so ".png" alone is refused. The suffix is
      // case-sensitive.
      if (c.name.size() <= 4 || !c.name.ends_with(".png")) Fail("a picture is written to a FILE.png");
    }
    if (words.size() == 3) {
      if (words[2].raw != "frames") Fail("usage: show [FILE.png [frames]]");
      // frames is allowed only after a file name, since a lone "show frames" has two words and
      // fails the .png test.
      c.op = Op::ShowFrames;
    }
  } else if (verb == "move") {
    Count(words, 2, 2, "move X Y");
    c.op = Op::Move;
    numbers(1, 2);
  } else if (verb == "press" || verb == "release") {
    Count(words, 1, 1, "press|release left|right");
    c.op = verb == "press" ? Op::Press : Op::Release;
    c.on = Button(words, 1);
  } else if (verb == "click") {
    Count(words, 2, 3, "click X Y [left|right]");
    c.op = Op::Click;
    numbers(1, 2);
    // A missing fourth word means the left button.
    c.on = Button(words, 3);
  } else if (verb == "dblclick") {
    Count(words, 2, 2, "dblclick X Y");
    c.op = Op::DoubleClick;
    numbers(1, 2);
  } else if (verb == "drag") {
    Count(words, 4, 5, "drag X1 Y1 X2 Y2 [STEPS]");
    c.op = Op::Drag;
    numbers(1, 4);
    c.numbers.push_back(words.size() == 6 ? Number(words[5], 1, kMaxSteps) : 8);
  } else if (verb == "key") {
    Count(words, 1, 2, kKeyUsage);
    // Three words are "key down|up NAME" and give one key with `on` true for down. Two words are a
    // chord.
    if (words.size() == 3) {
      c.op = Op::Key;
      c.on = Choice(words[1], {"up", "down"}, "key action") == 1;
      c.numbers.push_back(KeyCode(words[2].text));
    } else {
      // shift+Tab: the keys before the last are held while it is pressed.
      c.op = Op::KeyPress;
      const std::string& chord = words[1].text;
      // Splits at each '+': "shift+Tab" gives VK_SHIFT, VK_TAB. An empty piece, as in "shift+",
      // fails in KeyCode as a key named ''.
      for (size_t start = 0;;) {
        const size_t plus = chord.find('+', start);
        c.numbers.push_back(KeyCode(std::string_view(chord).substr(start, plus == std::string::npos ? plus : plus - start)));
        if (plus == std::string::npos) break;
        start = plus + 1;
      }
    }
  } else if (verb == "type") {
    Count(words, 1, 1, "type TEXT");
    c.op = Op::Type;
    c.text = words[1].text;
    // Each character is checked now, so a character no key types fails at parse time; the keys
    // themselves are worked out again when the command runs.
    for (char ch : c.text) KeysTyping(ch);
  } else if (verb == "menu" || verb == "check") {
    Count(words, 1, 1, verb == "menu" ? "menu CAPTION" : "check CAPTION");
    c.op = verb == "menu" ? Op::Menu : Op::Check;
    c.name = words[1].text;
  } else if (verb == "wait") {
    Count(words, 1, 1, "wait MS");
    c.op = Op::Wait;
    numbers(1, 1, 0, kMaxWait);
  } else if (verb == "set") {
    // At least a path and one value word are needed, with no upper count.
    if (words.size() < 3) Fail("usage: set PATH VALUE");
    c.op = Op::Set;
    c.name = words[1].raw;
    // A value is in the layout syntax, which has blanks of its own: [bpLeft, bpRight].
    c.text = JoinRaw(words, 2);
  } else if (verb == "fullscreen") {
    Count(words, 1, 1, "fullscreen open|close");
    c.op = Op::FullScreen;
    c.on = Choice(words[1], {"close", "open"}, "state") == 1;
  } else if (verb == "arrange") {
    Count(words, 1, 1, "arrange begin|end");
    c.op = Op::Arrange;
    c.on = Choice(words[1], {"end", "begin"}, "state") == 1;
  } else if (verb == "logoff") {
    Count(words, 0, 1, "logoff [cancelled]");
    c.op = Op::LogOff;
    // `on` is true for a plain log-off and false for "logoff cancelled", whose second word must be
    // exactly "cancelled".
    c.on = words.size() == 1;
    if (!c.on) Choice(words[1], {"cancelled"}, "log-off");
  } else if (verb == "monitor") {
    if (words.size() >= 2 && words[1].raw == "remove") {
      Count(words, 2, 2, "monitor remove N");
      c.op = Op::MonitorRemove;
      numbers(2, 1, 1, kMaxMonitors);
    } else if (words.size() >= 2 && words[1].raw == "dpi") {
      Count(words, 3, 3, "monitor dpi N DPI");
      c.op = Op::MonitorDpi;
      numbers(2, 1, 1, kMaxMonitors);
      numbers(3, 1, kMinDpi, kMaxDpi);
    } else {
      // The DPI is optional; help lists it with the rest.
      if (words.size() == 7 || words.size() == 8) {
        Choice(words[1], {"add"}, "monitor action");
        if (words.size() == 7) Fail("usage: monitor add X Y W H [dpi N]");
      } else {
        Count(words, 5, 5, "monitor add X Y W H, or monitor remove N");
        // "remove" is caught earlier and never gets here; it is listed so a mistyped action's
        // message names both actions.
        Choice(words[1], {"add", "remove"}, "monitor action");
      }
      c.op = Op::MonitorAdd;
      // X and Y may be negative, for a monitor left of or above the primary, while W and H are at
      // least 1.
      numbers(2, 2, -kMaxScreen, kMaxScreen);
      numbers(4, 2, 1, kMaxScreen);
      if (words.size() == 8) {
        Choice(words[6], {"dpi"}, "word");
        numbers(7, 1, kMinDpi, kMaxDpi);
      } else {
        // Without dpi, 96 is pushed, so a monitor add always carries five numbers.
        c.numbers.push_back(USER_DEFAULT_SCREEN_DPI);
      }
    }
  } else if (verb == "shell") {
    Count(words, 1, 1, "shell restart");
    Choice(words[1], {"restart"}, "shell action");
    c.op = Op::ShellRestart;
  } else if (verb == "bar") {
    if (words.size() >= 2 && words[1].raw == "remove") {
      Count(words, 2, 2, "bar remove N");
      c.op = Op::BarRemove;
      numbers(2, 1, 1, kMaxBars);
    } else {
      // "bar add left 30" has 4 words, and with "monitor N" it has 6.
      if (words.size() != 4 && words.size() != 6) Fail("usage: bar add left|top|right|bottom SIZE [monitor N]");
      // As with monitor, "remove" is routed earlier and is listed here only for the message.
      Choice(words[1], {"add", "remove"}, "bar action");
      c.op = Op::BarAdd;
      c.edge = Edge(words[2]);
      numbers(3, 1, 1, kMaxScreen);
      if (words.size() == 6) {
        Choice(words[4], {"monitor"}, "word");
        c.monitor = Number(words[5], 1, kMaxMonitors);
      }
    }
  } else if (verb == "print") {
    c.op = Op::Print;
    c.query = ParseQuery(words, 1, false);
  } else if (verb == "expect") {
    c.op = Op::Expect;
    c.query = ParseQuery(words, 1, true);
    // Keeps the words from the topic on, so "expect placement left" expects the words placement
    // and left, the words of the report line "placement left".
    c.expected.assign(words.begin() + 1, words.end());
  } else {
    Fail("unknown command '" + verb + "' (help lists them)");
  }
  return c;
}

}  // namespace scenario
