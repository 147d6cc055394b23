// The MDICLIENT class as the system provides it to every program. Nothing above
// the platform layer includes this.
#pragma once

#include "platform/Win32.h"

namespace sim {

LRESULT CALLBACK MdiClientWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace sim
