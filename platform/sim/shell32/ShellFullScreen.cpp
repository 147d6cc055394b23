/*
 * Tests the foreground window against the primary screen's size and keeps the last answer, so
 * Update reports only changes.
 */
#include "platform/sim/shell32/ShellFullScreen.h"

#include "platform/sim/core/Desktop.h"

namespace sim {

bool CoversScreen(HWND hwnd) {
  Desktop& d = TheDesktop();
  Window* w = d.Find(hwnd);
  // Child, hidden and minimised windows never count.
  if (!w || w->parent || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE)) return false;
  RECT r = d.ScreenRect(*w);
  // The test is against origin 0,0 and the SM_CXSCREEN and SM_CYSCREEN sizes, so a window larger
  // than the screen counts too.
  return r.left <= 0 && r.top <= 0 && r.right >= GetSystemMetrics(SM_CXSCREEN) &&
         r.bottom >= GetSystemMetrics(SM_CYSCREEN);
}

bool FullScreenWatch::Update(HWND exempt) {
  HWND foreground = GetForegroundWindow();
  bool open = foreground && foreground != exempt && CoversScreen(foreground);
  if (open == open_) return false;
  open_ = open;
  return true;
}

}  // namespace sim
