// The commands of the scenario language, read from a line's words. Anything
// the language cannot read raises SyntaxError, which the runner reports with
// exit status 2 before it runs a thing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "demo/sim/ScriptWords.h"
#include "platform/Win32.h"

namespace scenario {

enum class Op {
  // desktop and registry
  Screen, Taskbar, NoTaskbar, DragFullWindows, SetValue, DeleteValue, MonitorAdd, MonitorRemove, MonitorDpi,
  // the program
  Start, Close, Restart,
  // input
  Move, Press, Release, Click, DoubleClick, Drag, Key, KeyPress, Type, Menu, Check, Wait, Set,
  // the shell, the session and other programs' bars
  FullScreen, Arrange, LogOff, ShellRestart, BarAdd, BarRemove,
  // state
  Print, Expect, Show, ShowFrames, Help,
};

// What print and expect look at.
enum class Topic { Placement, Rect, WorkArea, Caption, ToolWindow, TopMost, TaskButton, Registered, AutoHide,
                   CheckBox, Value, Running, Error, Frames, Monitor, Dpi, Focus };

struct Query {
  Topic topic = Topic::Placement;
  UINT edge = 0;     // autohide: ABE_LEFT..ABE_BOTTOM
  int monitor = 0;   // workarea: the monitor's number, 0 for the primary's plain report
  std::string name;  // checkbox: the caption; value: the value name
};

struct Command {
  Op op = Op::Help;
  // coordinates, sizes, milliseconds, steps; monitor add: X Y W H DPI; key: the virtual keys, held ones first
  std::vector<int> numbers;
  bool on = false;           // on, open, begin, key down, a log-off not cancelled; for mouse buttons: the right one
  UINT edge = 0;             // taskbar, bar add
  int monitor = 1;           // bar add: the monitor's number
  std::string name;          // caption, value name or property path
  std::string text;          // property value, in the layout syntax; the text to type
  DWORD valueType = REG_NONE;
  std::vector<BYTE> valueData;
  Query query;
  std::vector<Word> expected;  // expect: the line to compare, as written
};

Command ParseCommand(const std::vector<Word>& words);

// The keys that type a character, in order: VK_SHIFT before a capital.
// SyntaxError for a character no key of the simulated keyboard types.
std::vector<int> KeysTyping(char c);

// The commands and what they take, for help and for messages.
const char* CommandSummary();

}  // namespace scenario
