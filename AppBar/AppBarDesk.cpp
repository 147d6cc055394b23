/*
 * Describes one monitor as a desk: its screen, work area, device name, primary flag and effective
 * DPI, read from the window manager, and answers geometry questions about rectangles on it. Of
 * builds every desk from a monitor handle; the other finders only choose that handle, by window,
 * point, rectangle, primary or device name. The fitting helpers keep rectangles within the work
 * area or the screen less the taskbar, and the slide and nudge helpers move a rectangle onto this
 * monitor towards a point. The queries over all monitors enumerate them afresh on each call, so
 * they follow the current display layout.
 */
#include "AppBar/AppBarDesk.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/Win32Sources.h"

namespace appbar {

using namespace forms;

namespace {

// Enumeration callback: appends each monitor to the vector passed through data and returns TRUE so
// enumeration continues.
BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  reinterpret_cast<std::vector<HMONITOR>*>(data)->push_back(monitor);
  return TRUE;
}

// With no device context and no clip rectangle, every display monitor is enumerated.
std::vector<HMONITOR> AllMonitors() {
  std::vector<HMONITOR> monitors;
  EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

// [a0, a1) and [b0, b1) have pixels in common.
bool Overlap(LONG a0, LONG a1, LONG b0, LONG b1) { return a0 < b1 && b0 < a1; }

}  // namespace

// A null or unreadable monitor returns the desk with its default members, which callers test
// through Exists.
TAppBarDesk TAppBarDesk::Of(HMONITOR monitor) {
  TAppBarDesk desk;
  MONITORINFOEX info{};
  info.cbSize = sizeof info;
  if (monitor == nullptr || !GetMonitorInfo(monitor, &info)) return desk;
  desk.Monitor = monitor;
  desk.Screen = info.rcMonitor;
  desk.WorkArea = info.rcWork;
  desk.Device = info.szDevice;
  desk.Primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
  UINT dpiX = 0;
  UINT dpiY = 0;
  // Dpi keeps its default when the query fails or reports zero; only the horizontal value is
  // taken.
  if (GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY) == S_OK && dpiX != 0) desk.Dpi = dpiX;
  return desk;
}

TAppBarDesk TAppBarDesk::OfWindow(HWND window) { return Of(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)); }

TAppBarDesk TAppBarDesk::AtPoint(POINT point) { return Of(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST)); }

TAppBarDesk TAppBarDesk::OfRect(const RECT& rect) { return Of(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST)); }

TAppBarDesk TAppBarDesk::PrimaryDesk() { return Of(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)); }

// Compares against each readable monitor's device name; a name no monitor has any more falls back
// to the primary desk.
TAppBarDesk TAppBarDesk::Named(std::string_view device) {
  for (HMONITOR monitor : AllMonitors()) {
    TAppBarDesk desk = Of(monitor);
    if (desk.Exists() && desk.Device == device) return desk;
  }
  return PrimaryDesk();
}

// Reach is raised to at least 1 so the adjoining pixel column is always tested. Example: screen
// 0..1920, another monitor at -1280..0 sharing rows; bpLeft's band [-reach, 0) overlaps it, so
// true.
bool TAppBarDesk::SharesEdge(TAppBarPlacement edge, int reach) const {
  reach = std::max(reach, 1);
  for (HMONITOR monitor : AllMonitors()) {
    if (monitor == Monitor) continue;
    const TAppBarDesk other = Of(monitor);
    if (!other.Exists()) continue;
    const RECT& o = other.Screen;
    const RECT& s = Screen;
    const bool alongY = Overlap(o.top, o.bottom, s.top, s.bottom);
    const bool alongX = Overlap(o.left, o.right, s.left, s.right);
    // Some of the band `reach` deep beyond the edge lies on it.
    if (edge == TAppBarPlacement::bpLeft && alongY && Overlap(o.left, o.right, s.left - reach, s.left)) return true;
    if (edge == TAppBarPlacement::bpRight && alongY && Overlap(o.left, o.right, s.right, s.right + reach)) return true;
    if (edge == TAppBarPlacement::bpTop && alongX && Overlap(o.top, o.bottom, s.top - reach, s.top)) return true;
    if (edge == TAppBarPlacement::bpBottom && alongX && Overlap(o.top, o.bottom, s.bottom, s.bottom + reach))
      return true;
  }
  return false;
}

int TAppBarDesk::ExtentAcross(TAppBarPlacement edge) const noexcept {
  return IsSideEdge(edge) ? Screen.right - Screen.left : Screen.bottom - Screen.top;
}

// The work area counts only when it is non-empty and at least the minimum tracking size at this
// desk's DPI; otherwise the taskbar's strip is taken off the screen directly.
RECT TAppBarDesk::Usable() const {
  if (!IsRectEmpty(&WorkArea) && WorkArea.right - WorkArea.left >= Metric(SM_CXMINTRACK) &&
      WorkArea.bottom - WorkArea.top >= Metric(SM_CYMINTRACK))
    return WorkArea;
  return LessTaskbar();
}

// Only the part of the taskbar lying on this screen is cut away, on the edge the taskbar reports;
// a taskbar on another monitor fails the intersection and leaves the whole screen.
RECT TAppBarDesk::LessTaskbar() const {
  RECT area = Screen;
  APPBARDATA taskbar{};
  taskbar.cbSize = sizeof taskbar;
  RECT common{};
  // A taskbar that hides reserves nothing.
  if (!SHAppBarMessage(ABM_GETTASKBARPOS, &taskbar) || (SHAppBarMessage(ABM_GETSTATE, &taskbar) & ABS_AUTOHIDE) != 0 ||
      !IntersectRect(&common, &taskbar.rc, &Screen))
    return area;
  switch (taskbar.uEdge) {
    case ABE_LEFT: area.left = std::max(area.left, common.right); break;
    case ABE_TOP: area.top = std::max(area.top, common.bottom); break;
    case ABE_RIGHT: area.right = std::min(area.right, common.left); break;
    case ABE_BOTTOM: area.bottom = std::min(area.bottom, common.top); break;
    default: break;
  }
  return IsRectEmpty(&area) ? Screen : area;
}

RECT TAppBarDesk::Fit(const RECT& rect) const { return FitInto(rect, Usable()); }

RECT TAppBarDesk::FitOnto(const RECT& rect) const { return FitInto(rect, LessTaskbar()); }

// Keeps the size where it fits, shrinks it to the area otherwise, then slides it inside. Example:
// 100..900 into 0..600 gives extent 600 and start clamp(100, 0, 0) = 0, so 0..600; -50..150 into
// 0..1000 gives 0..200.
RECT TAppBarDesk::FitInto(const RECT& rect, const RECT& area) {
  // In 64 bits, since a stored rectangle may hold any coordinates.
  const auto fit = [](int64_t start, int64_t end, int64_t areaStart, int64_t areaEnd) {
    const int64_t extent = std::min(end - start, areaEnd - areaStart);
    start = std::clamp(start, areaStart, areaEnd - extent);
    return std::pair<LONG, LONG>{static_cast<LONG>(start), static_cast<LONG>(start + extent)};
  };
  const auto [left, right] = fit(rect.left, rect.right, area.left, area.right);
  const auto [top, bottom] = fit(rect.top, rect.bottom, area.top, area.bottom);
  return RECT{left, top, right, bottom};
}

// Compares sizes only; the rectangle's position does not matter.
bool TAppBarDesk::Holds(const RECT& rect) const {
  const RECT area = LessTaskbar();
  return rect.right - rect.left <= area.right - area.left && rect.bottom - rect.top <= area.bottom - area.top;
}

// Each edge is clamped on its own, so a rectangle wholly off the screen collapses to a line or
// point on its border.
RECT TAppBarDesk::Clamp(const RECT& rect) const {
  return RECT{std::clamp(rect.left, Screen.left, Screen.right), std::clamp(rect.top, Screen.top, Screen.bottom),
              std::clamp(rect.right, Screen.left, Screen.right), std::clamp(rect.bottom, Screen.top, Screen.bottom)};
}

// True when the rectangle lies entirely within some monitor's usable area: the intersection equals
// the rectangle itself.
bool TAppBarDesk::InSomeWorkArea(const RECT& rect) {
  const std::vector<HMONITOR> monitors = AllMonitors();
  return std::any_of(monitors.begin(), monitors.end(), [&](HMONITOR monitor) {
    const TAppBarDesk desk = Of(monitor);
    RECT common{};
    const RECT usable = desk.Usable();
    return desk.Exists() && IntersectRect(&common, &rect, &usable) && EqualRect(&common, &rect);
  });
}

bool TAppBarDesk::SlideOnto(RECT& rect, POINT point, bool down) const {
  // First keeps the span on the screen (at low when it is wider), then moves it so `at` stays
  // covered. Example: start 2000, extent 300, screen 0..1920, at 1800: onto 1620, clamp(1620,
  // 1501, 1800) = 1620, offset -380.
  const auto slide = [](LONG start, LONG extent, LONG low, LONG high, LONG at) {
    extent = std::max<LONG>(extent, 1);
    const LONG onto = std::clamp(start, low, std::max(low, high - extent));
    return std::clamp(onto, at - extent + 1, at) - start;
  };
  OffsetRect(&rect, slide(rect.left, rect.right - rect.left, Screen.left, Screen.right, point.x), 0);
  if (down) OffsetRect(&rect, 0, slide(rect.top, rect.bottom - rect.top, Screen.top, Screen.bottom, point.y));
  // MonitorFromRect picks the monitor holding most of the rectangle, so true means most of it now
  // lies here.
  return MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST) == Monitor;
}

// Looks for the smallest fraction of the full slide that still lands here; false when even the
// full slide does not.
bool TAppBarDesk::NudgeOnto(RECT& rect, POINT point, bool down) const {
  RECT farthest = rect;
  if (!SlideOnto(farthest, point, down)) return false;
  const LONG dx = farthest.left - rect.left;
  const LONG dy = farthest.top - rect.top;
  const auto shifted = [&](LONG step, LONG steps) {
    RECT r = rect;
    OffsetRect(&r, static_cast<LONG>(int64_t{dx} * step / steps), static_cast<LONG>(int64_t{dy} * step / steps));
    return r;
  };
  // The least part of the way that does it, found by halving.
  const LONG steps = std::max(std::abs(dx), std::abs(dy));
  LONG low = 0;
  LONG high = steps;
  // Binary search: high always names a step found to land here, low one found not to.
  while (high - low > 1) {
    const LONG mid = low + (high - low) / 2;
    const RECT r = shifted(mid, steps);
    (MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST) == Monitor ? high : low) = mid;
  }
  // With no distance to move, the slid rectangle equals the original.
  rect = steps == 0 ? farthest : shifted(high, steps);
  return true;
}

// Reach, in design units, is scaled to each monitor's DPI (32 at 144 DPI is 48 pixels) and capped
// by the rectangle's own size, so a small rectangle must show whole on that axis.
bool TAppBarDesk::ShowsOnSomeMonitor(const RECT& rect, int reach) {
  const std::vector<HMONITOR> monitors = AllMonitors();
  return std::any_of(monitors.begin(), monitors.end(), [&](HMONITOR monitor) {
    const TAppBarDesk desk = Of(monitor);
    RECT shown{};
    if (!desk.Exists() || !IntersectRect(&shown, &rect, &desk.Screen)) return false;
    const int across = std::min<LONG>(desk.Scale(reach), rect.right - rect.left);
    const int down = std::min<LONG>(desk.Scale(reach), rect.bottom - rect.top);
    return shown.right - shown.left >= across && shown.bottom - shown.top >= down;
  });
}

// MulDiv rounds to the nearest pixel; Unscale below is its inverse.
int TAppBarDesk::Scale(int designUnits) const noexcept {
  return MulDiv(designUnits, static_cast<int>(Dpi), USER_DEFAULT_SCREEN_DPI);
}

int TAppBarDesk::Unscale(int pixels) const noexcept {
  return MulDiv(pixels, USER_DEFAULT_SCREEN_DPI, static_cast<int>(Dpi));
}

// The metric at this desk's DPI, not at the process's own.
int TAppBarDesk::Metric(int index) const { return GetSystemMetricsForDpi(index, Dpi); }

}  // namespace appbar
