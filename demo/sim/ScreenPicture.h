// A text picture of the simulated screen for a person at a terminal: the
// visible windows in their z-order (the taskbar, the bar, the demo's form),
// the part of the screen outside the work area, the cursor and an open menu,
// scaled to the given number of columns and rows, with a legend below.
#pragma once

#include <string>
#include <vector>

namespace scenario {

// `columns` x `rows` is the room for the picture itself; the legend follows.
std::vector<std::string> ScreenPicture(int columns, int rows);

// The terminal's size when standard output is one, else 80 x 24.
void TerminalSize(int& columns, int& rows);

}  // namespace scenario
