// The STATIC class as text labels use it. A static control is transparent to
// the mouse, so clicks on it reach the window beneath; with SS_NOTIFY it
// takes them itself and tells its parent.
#include "platform/sim/user32/Controls.h"

namespace sim {

LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(hwnd)) return 0;
  ControlStateOf(hwnd, ControlKind::Static);
  if (auto done = CommonControlMessage(hwnd, msg, wParam, lParam)) return *done;
  bool notifies = (GetWindowLongPtr(hwnd, GWL_STYLE) & SS_NOTIFY) != 0;
  switch (msg) {
    case WM_NCHITTEST:
      if (!notifies) return HTTRANSPARENT;
      break;
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
      if (notifies) NotifyParent(hwnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDBLCLK:
      if (notifies) NotifyParent(hwnd, STN_DBLCLK);
      return 0;
    case WM_ENABLE:
      if (notifies) NotifyParent(hwnd, wParam ? STN_ENABLE : STN_DISABLE);
      if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_PAINT: PaintControl(hwnd, WM_CTLCOLORSTATIC); return 0;
    default: break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace sim
