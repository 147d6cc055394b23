// The one-line reports of print and expect: the state of the demo's form, of
// the shell and of the demo's stored settings, in the scenario language's
// words ("placement left", "rect 0 0 64 738", "value \"Docking Width\"=dword:00000040").
#pragma once

#include <string>

#include "demo/sim/ScenarioTopics.h"

namespace appbar::forms {
class TCheckBox;
}  // namespace appbar::forms
class TForm1;

namespace scenario {

// The demo keeps its settings under this key of HKEY_CURRENT_USER.
inline constexpr const char* kSettingsKey = "Software\\AppBar";

// `form` is the running program's form, or null while it does not run.
// CommandFailure for a topic that needs the form while there is none, and for
// a check box the form does not have.
std::string ReportLine(const Query& query, TForm1* form);

// The form's check box with this caption; CommandFailure when it has none.
appbar::forms::TCheckBox& CheckBoxOf(TForm1& form, const std::string& caption);

// "L T R B", as the reports write a rectangle.
std::string RectText(const RECT& r);

}  // namespace scenario
