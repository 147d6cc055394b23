/*
 * Turns a script line's words into a Command by looking the first word up in a constant table of
 * verbs and calling that entry's reader. Each reader checks how many words follow the verb, sets
 * the op and fills the numbers, name, text or on fields, stopping through Fail with a usage
 * message when the words do not fit. Forms splits an entry's usage text at " | " and UsageMessage
 * joins chosen forms back into one message, so help, errors and parsing all take their wording
 * from the same table. The table's order is the order Verbs hands out, and each entry's afterwards
 * field tells the runner whether to settle the message loop.
 */
#include "demo/sim/ScenarioCommandTable.h"

#include <algorithm>

#include "demo/sim/ScenarioArguments.h"

namespace scenario {

namespace {

using Words = std::vector<Word>;

[[noreturn]] void UsageFail(const std::vector<std::string_view>& forms) { Fail(UsageMessage(forms)); }
// Lists every form of the verb, for words that fit none of them better.
[[noreturn]] void UsageFail(const Verb& verb) { UsageFail(Forms(verb)); }
// Only some of its forms: those the words come closest to.
[[noreturn]] void UsageFail(std::initializer_list<std::string_view> forms) { UsageFail(std::vector(forms)); }

// Uses at(), so an index past the verb's forms throws std::out_of_range; for value, index 2 is the
// form `value "NAME" delete`.
std::string_view Form(const Verb& verb, size_t index) { return Forms(verb).at(index); }

// A form without its optional words: "monitor add X Y W H [dpi N]" without " [dpi N]".
std::string_view WithoutOptional(std::string_view form) { return form.substr(0, form.find(" [")); }

// Between `least` and `most` words after the verb, else the verb's usage.
void Count(const Verb& verb, const Words& words, size_t least, size_t most) {
  // words[0] is the verb itself, so n counts only the words after it.
  const size_t n = words.size() - 1;
  if (n < least || n > most) UsageFail(verb);
}

// Each word is read through Number within the bounds and appended in word order; "move 10 20" read
// from index 1 with count 2 gives numbers 10, 20.
void Numbers(const Words& words, size_t from, size_t count, Command& c, int minimum = -32768, int maximum = 32767) {
  for (size_t i = from; i < from + count; ++i) c.numbers.push_back(Number(words[i], minimum, maximum));
}

void ReadScreen(const Verb& verb, const Words& words, Command& c) {
  Count(verb, words, 2, 2);
  c.op = Op::Screen;
  Numbers(words, 1, 2, c, 1, kMaxScreen);
}

void ReadTaskbar(const Verb& verb, const Words& words, Command& c) {
  // Checked before Count because "taskbar none" has one word after the verb, which the two-word
  // count below would reject.
  if (words.size() == 2 && words[1].raw == "none") {
    c.op = Op::NoTaskbar;
    return;
  }
  Count(verb, words, 2, 2);
  c.op = Op::Taskbar;
  c.edge = Edge(words[1]);
  // A size of 0 is allowed here, unlike bar add, whose size starts at 1.
  Numbers(words, 2, 1, c, 0, kMaxScreen);
}

// A verb followed by one of two words, the second of which switches it on.
void ReadSwitch(const Verb& verb, const Words& words, Command& c, Op op, std::initializer_list<std::string_view> offOn,
                const char* what) {
  Count(verb, words, 1, 1);
  c.op = op;
  // The second word of the pair sets on: for dragfullwindows "off" is 0 and "on" is 1.
  c.on = Choice(words[1], offOn, what) == 1;
}

void ReadDragFullWindows(const Verb& verb, const Words& words, Command& c) {
  ReadSwitch(verb, words, c, Op::DragFullWindows, {"off", "on"}, "setting");
}

void ReadValue(const Verb& verb, const Words& words, Command& c) {
  Count(verb, words, 1, 2);
  auto [name, rest] = NameAndRest(words[1].raw);
  if (name.empty()) Fail("a value needs a name");
  c.name = name;
  if (words.size() == 3) {
    // Three words can only be the delete form, so only that form is offered, and the name word
    // must hold nothing after the name.
    if (!rest.empty() || words[2].raw != "delete") UsageFail({Form(verb, 2)});
    c.op = Op::DeleteValue;
  } else {
    c.op = Op::SetValue;
    ValueData data = ReadValueData(rest);
    c.valueType = data.type;
    c.valueData = std::move(data.bytes);
  }
}

// A verb that stands alone.
template <Op op>
void ReadAlone(const Verb& verb, const Words& words, Command& c) {
  Count(verb, words, 0, 0);
  c.op = op;
}

void ReadShow(const Verb& verb, const Words& words, Command& c) {
  Count(verb, words, 0, 2);
  c.op = Op::Show;
  if (words.size() >= 2) {
    c.name = words[1].text;
    // Five characters at least, so ".png" alone, with no file name before it, is refused.
    if (c.name.size() <= 4 || !c.name.ends_with(".png")) Fail("a picture is written to a FILE.png");
  }
  if (words.size() == 3) {
    // Any third word but "frames" gets the verb's whole usage.
    if (words[2].raw != "frames") UsageFail(verb);
    c.op = Op::ShowFrames;
  }
}

void ReadMove(const Verb& verb, const Words& words, Command& c) {
  Count(verb, words, 2, 2);
  c.op = Op::Move;
  Numbers(words, 1, 2, c);
}

template <Op op>
void ReadButton(const Verb& verb, const Words& words, Command& c) {
  Count(verb, words, 1, 1);
  c.op = op;
  c.on = Button(words, 1);
}

void ReadClick(const Verb& verb, const Words& words, Command& c) {
  Count(verb, words, 2, 3);
  c.op = Op::Click;
  Numbers(words, 1, 2, c);
  // The button word is the optional fourth, so Button is asked to read index 3 even when the line
  // ends after the coordinates.
  c.on = Button(words, 3);
}

void ReadDoubleClick(const Verb& verb, const Words& words, Command& c) {
  Count(verb, words, 2, 2);
  c.op = Op::DoubleClick;
  Numbers(words, 1, 2, c);
}

void ReadDrag(const Verb& verb, const Words& words, Command& c) {
  Count(verb, words, 4, 5);
  c.op = Op::Drag;
  Numbers(words, 1, 4, c);
  // Without a step count the drag takes 8 steps: "drag 0 0 100 50" gives numbers 0, 0, 100, 50, 8.
  c.numbers.push_back(words.size() == 6 ? Number(words[5], 1, kMaxSteps) : 8);
}

void ReadKey(const Verb& verb, const Words& words, Command& c) {
  Count(verb, words, 1, 2);
  if (words.size() == 3) {
    c.op = Op::Key;
    // "up" is choice 0 and "down" choice 1, so on is true for a key going down.
    c.on = Choice(words[1], {"up", "down"}, "key action") == 1;
    c.numbers.push_back(KeyCode(words[2].text));
    return;
  }
  // shift+Tab: the keys before the last are held while it is pressed.
  c.op = Op::KeyPress;
  const std::string_view chord = words[1].text;
  // Splits the chord at each '+': for "shift+Tab" the first pass finds '+' at 5 and reads "shift",
  // then start becomes 6, no '+' is left, and substr with npos reads "Tab" before the loop ends.
  for (size_t start = 0;;) {
    const size_t plus = chord.find('+', start);
    c.numbers.push_back(KeyCode(chord.substr(start, plus == std::string_view::npos ? plus : plus - start)));
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
}

void ReadType(const Verb& verb, const Words& words, Command& c) {
  Count(verb, words, 1, 1);
  c.op = Op::Type;
  c.text = words[1].text;
  // The result of KeysTyping is dropped, so the call counts here only through any failure it
  // raises while the line is read.
  for (char ch : c.text) KeysTyping(ch);
}

// A verb followed by a caption.
template <Op op>
void ReadCaption(const Verb& verb, const Words& words, Command& c) {
  Count(verb, words, 1, 1);
  c.op = op;
  c.name = words[1].text;
}

void ReadWait(const Verb& verb, const Words& words, Command& c) {
  Count(verb, words, 1, 1);
  c.op = Op::Wait;
  Numbers(words, 1, 1, c, 0, kMaxWait);
}

void ReadSet(const Verb& verb, const Words& words, Command& c) {
  // No upper bound, since the value may run over any number of words; a path and at least one
  // value word are needed.
  if (words.size() < 3) UsageFail(verb);
  c.op = Op::Set;
  c.name = words[1].raw;
  // A value is in the layout syntax, which has blanks of its own: [bpLeft, bpRight].
  c.text = JoinRaw(words, 2);
}

void ReadFullScreen(const Verb& verb, const Words& words, Command& c) {
  ReadSwitch(verb, words, c, Op::FullScreen, {"close", "open"}, "state");
}

void ReadArrange(const Verb& verb, const Words& words, Command& c) {
  ReadSwitch(verb, words, c, Op::Arrange, {"end", "begin"}, "state");
}

void ReadLogOff(const Verb& verb, const Words& words, Command& c) {
  Count(verb, words, 0, 1);
  c.op = Op::LogOff;
  // A plain logoff is on; the only word allowed after it is "cancelled", which Choice checks and
  // which leaves on false.
  c.on = words.size() == 1;
  if (!c.on) Choice(words[1], {"cancelled"}, "log-off");
}

// Forms of monitor, in the order its usage lists them.
enum MonitorForm : size_t { kMonitorAdd, kMonitorDpi, kMonitorRemove };

// The second word picks the form: remove and dpi have fixed word counts and return early, and
// every other line is read as an add.
void ReadMonitor(const Verb& verb, const Words& words, Command& c) {
  if (words.size() >= 2 && words[1].raw == "remove") {
    if (words.size() != 3) UsageFail({Form(verb, kMonitorRemove)});
    c.op = Op::MonitorRemove;
    Numbers(words, 2, 1, c, 1, kMaxMonitors);
    return;
  }
  if (words.size() >= 2 && words[1].raw == "dpi") {
    if (words.size() != 4) UsageFail({Form(verb, kMonitorDpi)});
    c.op = Op::MonitorDpi;
    Numbers(words, 2, 1, c, 1, kMaxMonitors);
    Numbers(words, 3, 1, c, kMinDpi, kMaxDpi);
    return;
  }
  // Seven or eight words can only be an add; seven means its optional dpi part is only half
  // written, reported after the action word is checked.
  if (words.size() == 7 || words.size() == 8) {
    Choice(words[1], {"add"}, "monitor action");
    if (words.size() == 7) UsageFail({Form(verb, kMonitorAdd)});
  } else {
    // Too few words for even a plain add: the two forms of another shape.
    if (words.size() != 6) UsageFail({WithoutOptional(Form(verb, kMonitorAdd)), Form(verb, kMonitorRemove)});
    Choice(words[1], {"add", "remove"}, "monitor action");
  }
  c.op = Op::MonitorAdd;
  // The position may go down to -kMaxScreen, while width and height must be at least 1.
  Numbers(words, 2, 2, c, -kMaxScreen, kMaxScreen);
  Numbers(words, 4, 2, c, 1, kMaxScreen);
  if (words.size() == 8) {
    Choice(words[6], {"dpi"}, "word");
    Numbers(words, 7, 1, c, kMinDpi, kMaxDpi);
  } else {
    // Numbers always ends with five values, X Y W H DPI: "monitor add 1920 0 1280 1024" gives
    // 1920, 0, 1280, 1024 and the default DPI of 96.
    c.numbers.push_back(USER_DEFAULT_SCREEN_DPI);
  }
}

void ReadShell(const Verb& verb, const Words& words, Command& c) {
  Count(verb, words, 1, 1);
  Choice(words[1], {"restart"}, "shell action");
  c.op = Op::ShellRestart;
}

enum BarForm : size_t { kBarAdd, kBarRemove };

void ReadBar(const Verb& verb, const Words& words, Command& c) {
  if (words.size() >= 2 && words[1].raw == "remove") {
    if (words.size() != 3) UsageFail({Form(verb, kBarRemove)});
    c.op = Op::BarRemove;
    Numbers(words, 2, 1, c, 1, kMaxBars);
    return;
  }
  // "bar add left 40" is four words; with "monitor 2" after it, six.
  if (words.size() != 4 && words.size() != 6) UsageFail({Form(verb, kBarAdd)});
  Choice(words[1], {"add", "remove"}, "bar action");
  c.op = Op::BarAdd;
  c.edge = Edge(words[2]);
  Numbers(words, 3, 1, c, 1, kMaxScreen);
  if (words.size() == 6) {
    Choice(words[4], {"monitor"}, "word");
    // Without a monitor part it stays at the Command default of 1.
    c.monitor = Number(words[5], 1, kMaxMonitors);
  }
}

// No word count is checked here: ParseQuery reads everything from word 1.
void ReadPrint(const Verb&, const Words& words, Command& c) {
  c.op = Op::Print;
  c.query = ParseQuery(words, 1, false);
}

void ReadExpect(const Verb&, const Words& words, Command& c) {
  c.op = Op::Expect;
  c.query = ParseQuery(words, 1, true);
  // The words after the verb are kept as written, for the comparison after the query has run.
  c.expected.assign(words.begin() + 1, words.end());
}

using enum HelpLine;
// Settle after what the program answers through its message loop. Keys and
// typing are only queued: the program's own loop takes them, as it takes a
// person's typing, and its dialog keys need that loop. start, close, restart
// and set run the loop themselves.
constexpr Afterwards kSettle = Afterwards::Settle, kProceed = Afterwards::Proceed;

// Help lists verbs in this order; quit and exit share one reader and so both become Op::Quit.
constexpr Verb kVerbs[] = {
    {"screen", "screen W H", {}, Desktop, kSettle, ReadScreen},
    {"taskbar", "taskbar left|top|right|bottom SIZE | taskbar none", {}, Desktop, kSettle, ReadTaskbar},
    {"dragfullwindows", "dragfullwindows on|off", {}, Desktop, kSettle, ReadDragFullWindows},
    {"value",
     "value \"NAME\"=dword:XXXXXXXX | value \"NAME\"=hex:XX | value \"NAME\" delete",
     {},
     Registry,
     kSettle,
     ReadValue},
    {"start", "start", {}, Program, kProceed, ReadAlone<Op::Start>},
    {"close", "close", {}, Program, kProceed, ReadAlone<Op::Close>},
    {"restart", "restart", {}, Program, kProceed, ReadAlone<Op::Restart>},
    {"move", "move X Y", {}, Pointer, kSettle, ReadMove},
    {"press", "press left|right", {}, Pointer, kSettle, ReadButton<Op::Press>},
    {"release", "release left|right", {}, Pointer, kSettle, ReadButton<Op::Release>},
    {"click", "click X Y [left|right]", {}, Pointer, kSettle, ReadClick},
    {"dblclick", "dblclick X Y", {}, Pointer, kSettle, ReadDoubleClick},
    {"drag", "drag X1 Y1 X2 Y2 [STEPS]", {}, Actions, kSettle, ReadDrag},
    {"menu", "menu CAPTION", {}, Actions, kSettle, ReadCaption<Op::Menu>},
    {"check", "check CAPTION", {}, Actions, kSettle, ReadCaption<Op::Check>},
    {"wait", "wait MS", {}, Actions, kSettle, ReadWait},
    {"set", "set PATH VALUE", {}, Actions, kProceed, ReadSet},
    {"key", "key NAME[+NAME...] | key down|up NAME", "key shift+Tab, key alt+F4", Keyboard, kProceed, ReadKey},
    {"type", "type TEXT", "each character as its keys", Keyboard, kProceed, ReadType},
    {"monitor",
     "monitor add X Y W H [dpi N] | monitor dpi N DPI | monitor remove N",
     {},
     Monitors,
     kSettle,
     ReadMonitor},
    {"fullscreen", "fullscreen open|close", {}, Session, kSettle, ReadFullScreen},
    {"arrange", "arrange begin|end", {}, Session, kSettle, ReadArrange},
    {"logoff", "logoff [cancelled]", {}, Session, kSettle, ReadLogOff},
    {"shell", "shell restart", {}, Session, kSettle, ReadShell},
    {"bar", "bar add left|top|right|bottom SIZE [monitor N] | bar remove N", {}, OtherBars, kSettle, ReadBar},
    // Reports leave the desktop as they found it.
    {"print", "print TOPIC", {}, State, kProceed, ReadPrint},
    {"expect", "expect LINE", {}, State, kProceed, ReadExpect},
    {"show", "show [FILE.png [frames]]", {}, State, kProceed, ReadShow},
    {"help", "help", {}, State, kProceed, ReadAlone<Op::Help>},
    {"quit", "quit", {}, End, kProceed, ReadAlone<Op::Quit>},
    {"exit", "exit", "ends the session: a running program closes as at the end of the input", End, kProceed,
     ReadAlone<Op::Quit>},
};

}  // namespace

// The array converts to a span over all its entries.
std::span<const Verb> Verbs() { return kVerbs; }

const Verb* FindVerb(std::string_view name) {
  // A linear search comparing each entry's name; the pointer it returns points into the table.
  const auto verb = std::ranges::find(kVerbs, name, &Verb::name);
  return verb == std::end(kVerbs) ? nullptr : verb;
}

std::vector<std::string_view> Forms(const Verb& verb) {
  constexpr std::string_view kBetween = " | ";
  std::vector<std::string_view> forms;
  std::string_view rest = verb.usage;
  // Splits only at " | " with blanks, so "left|top|right|bottom" stays in one form: the taskbar
  // usage gives two forms, while "screen W H" gives one.
  for (size_t bar; (bar = rest.find(kBetween)) != std::string_view::npos; rest.remove_prefix(bar + kBetween.size()))
    forms.push_back(rest.substr(0, bar));
  forms.push_back(rest);
  return forms;
}

std::string UsageMessage(const std::vector<std::string_view>& forms) {
  std::string text = "usage: ";
  for (size_t i = 0; i < forms.size(); ++i) {
    // With two forms the second gets ", or "; with three, i = 1 gets ", " and i = 2 gets " or ",
    // as in "A, B or C".
    if (i > 0) text += i + 1 < forms.size() ? ", " : forms.size() == 2 ? ", or " : " or ";
    text += forms[i];
  }
  return text;
}

}  // namespace scenario
