// The commands of the scenario language, read from a line's words. Anything
// the language cannot read raises SyntaxError, which the runner reports with
// exit status 2 before it runs a thing.
#pragma once

#include <string>
#include <vector>

#include "demo/sim/ScenarioTopics.h"
#include "demo/sim/ScriptWords.h"
#include "platform/Win32.h"

namespace scenario {

enum class Op {
  // desktop and registry
  Screen,
  Taskbar,
  NoTaskbar,
  DragFullWindows,
  SetValue,
  DeleteValue,
  MonitorAdd,
  MonitorRemove,
  MonitorDpi,
  // the program
  Start,
  Close,
  Restart,
  // input
  Move,
  Press,
  Release,
  Click,
  DoubleClick,
  Drag,
  Key,
  KeyPress,
  Type,
  Menu,
  Check,
  Wait,
  Set,
  // the shell, the session and other programs' bars
  FullScreen,
  Arrange,
  LogOff,
  ShellRestart,
  BarAdd,
  BarRemove,
  // state
  Print,
  Expect,
  Show,
  ShowFrames,
  Help,
  // the session
  Quit,
};

// What the runner does once a command is carried out.
enum class Afterwards {
  // Runs the message loop until it is idle, so the program has answered what
  // the command did before the next line looks.
  Settle,
  // Goes straight on: the command ran the loop itself, or only reports, or
  // only queued input that the program's own loop is to take.
  Proceed,
};

struct Command {
  Op op = Op::Help;
  Afterwards afterwards = Afterwards::Proceed;
  // coordinates, sizes, milliseconds, steps; monitor add: X Y W H DPI; key: the virtual keys, held ones first
  std::vector<int> numbers;
  bool on = false;   // on, open, begin, key down, a log-off not cancelled; for mouse buttons: the right one
  UINT edge = 0;     // taskbar, bar add
  int monitor = 1;   // bar add: the monitor's number
  std::string name;  // caption, value name or property path
  std::string text;  // property value, in the layout syntax; the text to type
  DWORD valueType = REG_NONE;
  std::vector<BYTE> valueData;
  Query query;
  std::vector<Word> expected;  // expect: the line to compare, as written
};

Command ParseCommand(const std::vector<Word>& words);

}  // namespace scenario
