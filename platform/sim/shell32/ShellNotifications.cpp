/*
 * Walks the bars in registration order and posts each its own callback message, the code in
 * wParam.
 */
#include "platform/sim/shell32/ShellNotifications.h"

namespace sim {

void NotifyBars(const AppBarList& bars, UINT code, LPARAM lParam, HWND skip, HWND shellOwned) {
  for (const AppBar& bar : bars.Bars()) {
    if (bar.hwnd == skip || bar.hwnd == shellOwned) continue;
    PostMessage(bar.hwnd, bar.callbackMessage, code, lParam);
  }
}

}  // namespace sim
