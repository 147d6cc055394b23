// The displays of the simulated desktop and the Win32 calls that find them.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/sim/core/Desktop.h"

namespace sim {

namespace {

long long Area(const RECT& r) {
  return static_cast<long long>(std::max<LONG>(r.right - r.left, 0)) * std::max<LONG>(r.bottom - r.top, 0);
}

// Squared distance from a point to the nearest pixel of a rectangle; wide, as
// a window may lie at the ends of the coordinate range.
long long DistanceSquared(const RECT& r, POINT p) {
  const long long x = p.x, y = p.y;
  // Beyond INT_MAX every distance counts the same, so the sum of squares fits.
  const long long dx = std::min<long long>(x < r.left ? r.left - x : x >= r.right ? x - (r.right - 1LL) : 0, INT_MAX);
  const long long dy = std::min<long long>(y < r.top ? r.top - y : y >= r.bottom ? y - (r.bottom - 1LL) : 0, INT_MAX);
  return dx * dx + dy * dy;
}

// Squared gap between two rectangles, 0 when they touch or overlap.
long long GapSquared(const RECT& a, const RECT& b) {
  long long dx = std::min<long long>(
      std::max<long long>({0, static_cast<long long>(b.left) - a.right, static_cast<long long>(a.left) - b.right}),
      INT_MAX);
  long long dy = std::min<long long>(
      std::max<long long>({0, static_cast<long long>(b.top) - a.bottom, static_cast<long long>(a.top) - b.bottom}),
      INT_MAX);
  return dx * dx + dy * dy;
}

HMONITOR ByFlags(DWORD flags, Monitor* nearest) {
  if (flags == MONITOR_DEFAULTTOPRIMARY) return Monitors().front().handle;
  if (flags == MONITOR_DEFAULTTONEAREST && nearest) return nearest->handle;
  return nullptr;
}

}  // namespace

std::vector<Monitor>& Monitors() {
  std::vector<Monitor>& list = TheDesktop().monitors;
  list.front().rect = ScreenBounds();
  return list;
}

Monitor* FindMonitor(HMONITOR handle) {
  if (!handle) return nullptr;
  for (Monitor& m : Monitors())
    if (m.handle == handle) return &m;
  return nullptr;
}

Monitor& MonitorOfRect(const RECT& r) {
  std::vector<Monitor>& list = Monitors();
  Monitor* best = &list.front();
  long long bestArea = 0;
  for (Monitor& m : list) {
    RECT overlap;
    long long area = IntersectRect(&overlap, &m.rect, &r) ? Area(overlap) : 0;
    if (area > bestArea) {
      best = &m;
      bestArea = area;
    }
  }
  if (bestArea > 0) return *best;
  // An empty rectangle or one off every monitor: the nearest, the primary on a tie.
  long long bestGap = LLONG_MAX;
  for (Monitor& m : list) {
    long long gap = IsRectEmpty(&r) ? DistanceSquared(m.rect, POINT{r.left, r.top}) : GapSquared(m.rect, r);
    if (gap < bestGap) {
      best = &m;
      bestGap = gap;
    }
  }
  return *best;
}

RECT WorkAreaOf(const Monitor& m) { return m.workSet ? m.work : m.rect; }

RECT VirtualScreen() {
  RECT bounds = Monitors().front().rect;
  for (const Monitor& m : Monitors()) UnionRect(&bounds, &bounds, &m.rect);
  return bounds;
}

}  // namespace sim

using sim::Monitor;

HMONITOR MonitorFromPoint(POINT point, DWORD flags) {
  Monitor* nearest = nullptr;
  long long best = LLONG_MAX;
  for (Monitor& m : sim::Monitors()) {
    long long d = sim::DistanceSquared(m.rect, point);
    if (d == 0) return m.handle;
    if (d < best) {
      best = d;
      nearest = &m;
    }
  }
  return sim::ByFlags(flags, nearest);
}

HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags) {
  if (!rect) return sim::ByFlags(flags, nullptr);
  Monitor& m = sim::MonitorOfRect(*rect);
  RECT overlap;
  if (IntersectRect(&overlap, &m.rect, rect)) return m.handle;
  return sim::ByFlags(flags, &m);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  sim::Window* w = sim::ValidWindow(hwnd);
  if (!w) return sim::ByFlags(flags, &sim::Monitors().front());
  // A minimised window belongs where it will be restored.
  RECT r = (w->style & WS_MINIMIZE) ? w->restoreRect : sim::TheDesktop().ScreenRect(*w);
  return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfo(HMONITOR monitor, LPMONITORINFO info) {
  Monitor* m = sim::FindMonitor(monitor);
  if (!m || !info || (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEX))) {
    SetLastError(m ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  info->rcMonitor = m->rect;
  info->rcWork = sim::WorkAreaOf(*m);
  info->dwFlags = m == &sim::Monitors().front() ? MONITORINFOF_PRIMARY : 0;
  if (info->cbSize == sizeof(MONITORINFOEX)) {
    auto* ex = static_cast<MONITORINFOEX*>(info);
    std::snprintf(ex->szDevice, sizeof ex->szDevice, "\\\\.\\DISPLAY%d", m->number);
  }
  return TRUE;
}

BOOL EnumDisplayMonitors(HDC hdc, LPCRECT clip, MONITORENUMPROC proc, LPARAM data) {
  if (!proc) return FALSE;
  // Without a device context the rectangles are in virtual-screen coordinates,
  // and the simulated desktop draws nothing on screen contexts.
  (void)hdc;
  // The callback may change the monitors: work on a copy of what was there.
  std::vector<Monitor> list = sim::Monitors();
  for (const Monitor& m : list) {
    RECT r = m.rect;
    if (clip && !IntersectRect(&r, &m.rect, clip)) continue;
    if (!proc(m.handle, hdc, &r, data)) return FALSE;
  }
  return TRUE;
}
