// The windows a person sees on the simulated screen, in the order both
// pictures of it draw them.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/sim/drivers/Driver.h"

namespace scenario {

struct ShownWindow {
  HWND hwnd;
  RECT rect;
};

// Visible top-level windows with a non-empty rectangle, bottom of the
// z-order first, so the top window is drawn last.
inline std::vector<ShownWindow> ShownWindowsBottomFirst() {
  std::vector<HWND> windows = sim::TopLevelWindows();
  std::reverse(windows.begin(), windows.end());
  std::vector<ShownWindow> shown;
  for (HWND hwnd : windows) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    if (IsWindowVisible(hwnd) && !IsRectEmpty(&r)) shown.push_back({hwnd, r});
  }
  return shown;
}

}  // namespace scenario
