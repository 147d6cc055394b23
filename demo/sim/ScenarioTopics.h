// What print and expect look at, one entry a topic: the name a script writes,
// what follows the name, and its usage for help and messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "demo/sim/ScriptWords.h"
#include "platform/Win32.h"

namespace scenario {

enum class Topic {
  Placement,
  Rect,
  WorkArea,
  Caption,
  ToolWindow,
  TopMost,
  TaskButton,
  Registered,
  AutoHide,
  CheckBox,
  Value,
  Running,
  Error,
  Frames,
  Monitor,
  Dpi,
  Focus
};

struct Query {
  Topic topic = Topic::Placement;
  UINT edge = 0;     // autohide: ABE_LEFT..ABE_BOTTOM
  int monitor = 0;   // workarea: the monitor's number, 0 for the primary's plain report
  std::string name;  // checkbox: the caption; value: the value name
};

// What a topic takes after its name.
enum class TopicArgument {
  None,
  Edge,           // autohide left
  MonitorNumber,  // workarea 2; optional
  Caption,        // checkbox "Auto hide"
  ValueName,      // value "Placement"
};

struct TopicEntry {
  std::string_view name;
  Topic topic;
  TopicArgument argument;
  std::string_view usage;  // starts with the name
  std::string_view note;   // help only: what the report says, where the name does not tell
  // A mistyped topic is answered with the topics of one screen; the later
  // ones are left to help so that list stays that short.
  bool listedWhenMistyped;
};

inline constexpr TopicEntry kTopics[] = {
    {"placement", Topic::Placement, TopicArgument::None, "placement", {}, true},
    {"rect", Topic::Rect, TopicArgument::None, "rect", {}, true},
    {"workarea", Topic::WorkArea, TopicArgument::MonitorNumber, "workarea [N]", {}, true},
    {"caption", Topic::Caption, TopicArgument::None, "caption", {}, true},
    {"toolwindow", Topic::ToolWindow, TopicArgument::None, "toolwindow", {}, true},
    {"topmost", Topic::TopMost, TopicArgument::None, "topmost", {}, true},
    {"taskbutton", Topic::TaskButton, TopicArgument::None, "taskbutton", {}, true},
    {"registered", Topic::Registered, TopicArgument::None, "registered", {}, true},
    {"autohide", Topic::AutoHide, TopicArgument::Edge, "autohide left|top|right|bottom", {}, true},
    {"checkbox", Topic::CheckBox, TopicArgument::Caption, "checkbox \"CAPTION\"", {}, true},
    {"value", Topic::Value, TopicArgument::ValueName, "value \"NAME\"", {}, true},
    {"running", Topic::Running, TopicArgument::None, "running", {}, true},
    {"error", Topic::Error, TopicArgument::None, "error", {}, true},
    {"monitor", Topic::Monitor, TopicArgument::None, "monitor", {}, false},
    {"dpi", Topic::Dpi, TopicArgument::None, "dpi", {}, false},
    {"focus", Topic::Focus, TopicArgument::None, "focus",
     "the name of the control with the keyboard focus, or of the form", false},
    {"frames", Topic::Frames, TopicArgument::None, "frames",
     "the form's last slide: a line \"frame TIME L T R B\" for each step;\n"
     "  show FILE.png frames draws it as an animated picture, a screen for each step",
     true},
};

// The topic and its argument from words[first...]; with `extra`, further
// words (the expected state) may follow.
Query ParseQuery(const std::vector<Word>& words, size_t first, bool extra);

}  // namespace scenario
