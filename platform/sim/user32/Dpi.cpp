// Per-monitor DPI: every monitor has one, a top-level window takes the DPI of
// the monitor it lies mostly on and hears of a change through
// WM_GETDPISCALEDSIZE and WM_DPICHANGED, as a per-monitor (v2) aware program
// does on Windows. The simulated system DPI stays 96, so GetSystemMetrics and
// AdjustWindowRectEx answer as they always did.
#include <climits>
#include <cstdlib>

#include "platform/sim/core/Desktop.h"

namespace sim {

namespace {

// Metrics that are sizes of things drawn: they grow with the DPI. Screen
// sizes, counts and flags do not.
bool ScalesWithDpi(int index) {
  switch (index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYCAPTION:
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXSIZE:
    case SM_CYSIZE:
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXMINTRACK:
    case SM_CYMINTRACK:
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXEDGE:
    case SM_CYEDGE:
    case SM_CXSMICON:
    case SM_CYSMICON:
    case SM_CYSMCAPTION: return true;
    default: return false;
  }
}

// Where the window goes at the new DPI: its size scaled (or the size it asks
// for in WM_GETDPISCALEDSIZE); dragged under the cursor, the cursor keeps its
// place in it. Scaled where it is, the top left corner of its part on its
// monitor stays, so a window partly off the monitor keeps as much of itself
// there as it had; otherwise its own top left corner stays.
RECT SuggestedRect(HWND hwnd, const RECT& now, const RECT* monitor, UINT from, UINT to) {
  SIZE size{MulDiv(now.right - now.left, static_cast<int>(to), static_cast<int>(from)),
            MulDiv(now.bottom - now.top, static_cast<int>(to), static_cast<int>(from))};
  SIZE asked{now.right - now.left, now.bottom - now.top};
  if (Deliver(hwnd, WM_GETDPISCALEDSIZE, to, reinterpret_cast<LPARAM>(&asked))) size = asked;
  Desktop& d = TheDesktop();
  POINT anchor{now.left, now.top};
  RECT shown{};
  if (d.capture == hwnd && PtInRect(&now, d.cursor))
    anchor = d.cursor;
  else if (monitor != nullptr && IntersectRect(&shown, &now, monitor))
    anchor = POINT{shown.left, shown.top};
  POINT offset{0, 0};
  if (now.right > now.left && now.bottom > now.top) {
    offset = POINT{MulDiv(anchor.x - now.left, size.cx, now.right - now.left),
                   MulDiv(anchor.y - now.top, size.cy, now.bottom - now.top)};
  }
  const LONG left = anchor.x - offset.x;
  const LONG top = anchor.y - offset.y;
  return RECT{left, top, left + size.cx, top + size.cy};
}

}  // namespace

UINT DpiOf(const Window& w) {
  Desktop& d = TheDesktop();
  const Window* top = d.Find(d.TopLevelOf(w.handle));
  return top ? top->dpi : w.dpi;
}

void FollowMonitorDpi(HWND hwnd, bool scaled) {
  Desktop& d = TheDesktop();
  Window* w = d.Find(hwnd);
  if (!w || w->parent || w->messageOnly || w->destroying || w->dpiChanging) return;
  // A minimised window belongs where it will be restored.
  const RECT where = (w->style & WS_MINIMIZE) ? w->restoreRect : w->rect;
  const Monitor& monitor = MonitorOfRect(where);
  const UINT to = monitor.dpi;
  const RECT monitorRect = monitor.rect;
  const UINT from = w->dpi;
  if (to == from) return;
  w->dpiChanging = true;
  RECT suggested =
      (w->style & WS_MINIMIZE) ? w->rect : SuggestedRect(hwnd, w->rect, scaled ? &monitorRect : nullptr, from, to);
  if (!(w = d.Find(hwnd))) return;
  // The window is at the new DPI from here on, its frame too.
  w->dpi = to;
  RecalcFrame(hwnd);
  Deliver(hwnd, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
  if (!(w = d.Find(hwnd))) return;
  w->dpiChanging = false;
  // Moves the window made while handling the message count once it is done:
  // put back on a monitor of another DPI, it takes that DPI in turn. Bounded,
  // for a program that keeps putting it back.
  static int followed = 0;
  if (followed < 4) {
    ++followed;
    FollowMonitorDpi(hwnd);
    --followed;
  }
}

}  // namespace sim

int GetSystemMetricsForDpi(int index, UINT dpi) {
  if (dpi == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int value = GetSystemMetrics(index);
  return sim::ScalesWithDpi(index) ? MulDiv(value, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI) : value;
}

UINT GetDpiForSystem() { return USER_DEFAULT_SCREEN_DPI; }

UINT GetDpiForWindow(HWND hwnd) {
  sim::Window* w = sim::ValidWindow(hwnd);
  return w ? sim::DpiOf(*w) : 0;
}

HRESULT GetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE type, UINT* dpiX, UINT* dpiY) {
  sim::Monitor* m = sim::FindMonitor(monitor);
  if (!m || !dpiX || !dpiY || type < MDT_EFFECTIVE_DPI || type > MDT_RAW_DPI) return E_INVALIDARG;
  *dpiX = *dpiY = m->dpi;
  return S_OK;
}

BOOL AdjustWindowRectExForDpi(LPRECT rect, DWORD style, BOOL /*menu*/, DWORD exStyle, UINT dpi) {
  if (!rect || dpi == 0) return FALSE;
  RECT f = sim::FrameFor(style, exStyle, dpi);
  rect->left -= f.left;
  rect->top -= f.top;
  rect->right += f.right;
  rect->bottom += f.bottom;
  return TRUE;
}

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  long long product = static_cast<long long>(number) * numerator;
  long long half = std::llabs(denominator) / 2;
  // Rounded half away from zero, as the system does.
  bool negative = (product < 0) != (denominator < 0);
  long long magnitude = (std::llabs(product) + half) / std::llabs(denominator);
  long long result = negative ? -magnitude : magnitude;
  if (result > INT_MAX || result < INT_MIN) return -1;
  return static_cast<int>(result);
}
