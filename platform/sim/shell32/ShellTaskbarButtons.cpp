// Which windows get a button on the taskbar, by Windows' rule.
#include <algorithm>

#include "platform/sim/core/Desktop.h"
#include "platform/sim/drivers/ShellDriver.h"

namespace sim {

std::vector<HWND> TaskbarButtons() {
  Desktop& d = TheDesktop();
  std::vector<HWND> buttons;
  for (HWND h : d.topLevel) {
    const Window* w = d.Find(h);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    bool appWindow = (w->exStyle & WS_EX_APPWINDOW) != 0;
    bool plain = !w->owner && !(w->exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE));
    if (appWindow || plain) buttons.push_back(h);
  }
  // Handles only grow, so their order is the order the windows were made in.
  std::sort(buttons.begin(), buttons.end(),
            [](HWND a, HWND b) { return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b); });
  return buttons;
}

}  // namespace sim
