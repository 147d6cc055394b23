// What tests see of a window's animations (see SlideFrames.h).
#pragma once

#include <vector>

#include "platform/Win32.h"

namespace sim {

struct SlideFrame {
  DWORD time;  // simulated milliseconds when the window took the rectangle
  RECT rect;   // outer rectangle, in screen coordinates for a top-level window
};

// The frames of the window's last slide, first to last; empty when the last
// slide on the desktop was another window's, or there was none since the reset.
std::vector<SlideFrame> LastSlideFrames(HWND hwnd);

}  // namespace sim
