// The shell's ABN_ notifications: posted, as Windows does, to each bar as the
// callback message it gave with ABM_NEW, the code in wParam.
#pragma once

#include "platform/sim/shell32/ShellAppBars.h"

namespace sim {

// Posts to every registered bar in registration order, except `skip` and
// `shellOwned` (the shell's own taskbar, which has no callback).
void NotifyBars(const AppBarList& bars, UINT code, LPARAM lParam, HWND skip, HWND shellOwned);

}  // namespace sim
