// Auto-hide: the shown and hidden positions of a docked bar, showing and
// hiding it, the timer that hides it, and the slide animation of every move.
#include <algorithm>
#include <cstdint>

#include "AppBar/AppBar.h"
#include "AppBar/ScopedValue.h"
#include "platform/Win32Sources.h"
#include "platform/forms/Exceptions.h"

namespace appbar {

using namespace forms;

bool TAppBar::IsAutoHideActive() const {
  return FShell.Registered() && GetPlacement() != TAppBarPlacement::bpFloat && HidesNow();
}

bool TAppBar::CalcAutoHideRect(bool shown, RECT& rect) const {
  if (!IsAutoHideActive()) return false;
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const TAppBarDesk desk = Desk();
  const RECT bounds = GetDockBounds(desk);
  int x = bounds.left;
  int y = bounds.top;
  const TAppBarPlacement placement = GetPlacement();
  if (shown) {
    if (placement == TAppBarPlacement::bpRight) x = bounds.right - width;
    if (placement == TAppBarPlacement::bpBottom) y = bounds.bottom - height;
  } else {
    // Two borders' width stays inside the bounds for the mouse to find, on
    // every edge: off the taskbar too when the bar docks within the work area.
    // The borders are as thick as the monitor's DPI draws them.
    const int stripX = 2 * desk.Metric(SM_CXBORDER);
    const int stripY = 2 * desk.Metric(SM_CYBORDER);
    if (placement == TAppBarPlacement::bpLeft) x = bounds.left + stripX - width;
    if (placement == TAppBarPlacement::bpTop) y = bounds.top + stripY - height;
    if (placement == TAppBarPlacement::bpRight) x = bounds.right - stripX;
    if (placement == TAppBarPlacement::bpBottom) y = bounds.bottom - stripY;
  }
  rect = RECT{x, y, x + width, y + height};
  return true;
}

void TAppBar::ShowBarUnlessVetoed(bool show) {
  RECT current{};
  GetWindowRect(FormHandle(), &current);
  RECT target = current;
  // At the size it docks at now: a docking limit, the bounds it keeps within
  // or the taskbar may have changed since it was placed.
  if (IsAutoHideActive()) {
    CalcDockRect(GetPlacement(), target);
    // A new thickness is a new placement: the edge may no longer hide a body
    // that thick without it showing on a monitor beside.
    const bool side = IsSideEdge(GetPlacement());
    const LONG was = side ? current.right - current.left : current.bottom - current.top;
    const LONG now = side ? target.right - target.left : target.bottom - target.top;
    if (was != now) {
      RefreshPlacement();
      return;
    }
  }
  if (!CalcAutoHideRect(show, target)) {
    FShown = true;
    return;
  }
  // The auto-hide timer asks every second: a bar already as and where it
  // should be is neither moved nor redrawn, so an idle bar costs one tick.
  if (show == FShown && EqualRect(&target, &current)) return;
  // Only a change of state is asked about.
  bool allow = true;
  if (FShown && !show && OnHiding) OnHiding(this, allow);
  if (!FShown && show && OnUnhiding) OnUnhiding(this, allow);
  if (!allow) return;
  FShown = show;
  SlideTo(target);
  ArrangeHiddenBody();
}

void TAppBar::ShowBar(bool show) {
  RECT target{};
  GetWindowRect(FormHandle(), &target);
  if (IsAutoHideActive()) CalcDockRect(GetPlacement(), target);
  if (!CalcAutoHideRect(show, target)) {
    FShown = true;
    return;
  }
  FShown = show;
  SlideTo(target);
  ArrangeHiddenBody();
}

void TAppBar::ArrangeHiddenBody() {
  const HWND self = FormHandle();
  RECT window{};
  GetWindowRect(self, &window);
  // The part of a hidden bar beyond the bounds it docks within, on its monitor:
  // there only when it keeps off the taskbar, whose place that is.
  const TAppBarDesk desk = Desk();
  const RECT bounds = GetDockBounds(desk);
  RECT beyond = window;
  switch (GetPlacement()) {
    case TAppBarPlacement::bpLeft: beyond.right = std::min(beyond.right, bounds.left); break;
    case TAppBarPlacement::bpTop: beyond.bottom = std::min(beyond.bottom, bounds.top); break;
    case TAppBarPlacement::bpRight: beyond.left = std::max(beyond.left, bounds.right); break;
    case TAppBarPlacement::bpBottom: beyond.top = std::max(beyond.top, bounds.bottom); break;
    default: break;
  }
  const bool besideOthers = IsAutoHideActive() && !FShown && IntersectRect(&beyond, &beyond, &desk.Screen) != FALSE;
  TOwnMove own(*this);
  if (!besideOthers) {
    // Out again, or no longer hiding: above the others once more.
    if (FTucked) SetWindowPos(self, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    FTucked = false;
    return;
  }
  // Under the lowest window of its band that the hidden body lies over (the
  // taskbar, another bar), so they show whole and only the strip shows.
  const bool topmost = (GetWindowLongPtr(self, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  HWND lowest = nullptr;
  for (HWND other = GetWindow(self, GW_HWNDNEXT); other != nullptr; other = GetWindow(other, GW_HWNDNEXT)) {
    RECT rect{};
    RECT common{};
    if (IsWindowVisible(other) && ((GetWindowLongPtr(other, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) == topmost &&
        GetWindowRect(other, &rect) && IntersectRect(&common, &rect, &beyond))
      lowest = other;
  }
  if (lowest != nullptr) SetWindowPos(self, lowest, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  FTucked = true;
}

DWORD TAppBar::GetMessagePoint() const { return GetMessagePos(); }

bool TAppBar::IsCursorNearBar() const {
  RECT zone{};
  GetWindowRect(FormHandle(), &zone);
  const TAppBarDesk desk = Desk();
  InflateRect(&zone, 2 * desk.Metric(SM_CXDOUBLECLK), 2 * desk.Metric(SM_CYDOUBLECLK));
  const DWORD packed = GetMessagePoint();
  const POINT cursor{GET_X_LPARAM(packed), GET_Y_LPARAM(packed)};
  return PtInRect(&zone, cursor) != FALSE;
}

namespace {
// Where a coordinate or extent stands `elapsed` of `duration` milliseconds
// into its way from `from` to `to`. Wide arithmetic: a long way times the
// elapsed time may overflow 32 bits, and the result always lies between the
// two ends.
LONG Interpolate(LONG from, LONG to, DWORD elapsed, DWORD duration) {
  return static_cast<LONG>(from - (static_cast<int64_t>(from) - to) * elapsed / duration);
}
}  // namespace

void TAppBar::SlideTo(const RECT& rect) {
  const bool fullDrag = DragsFullWindows();
  RECT current{};
  GetWindowRect(FormHandle(), &current);
  if (FSliding->Enabled && fullDrag && !EqualRect(&rect, &current)) {
    // The slide holds the GUI thread: a longer one would freeze the program.
    const DWORD slideTime = std::min<DWORD>(FSliding->SlideTime, TAppBarSliding::kLongestSlide);
    const LONG currentWidth = current.right - current.left;
    const LONG currentHeight = current.bottom - current.top;
    const LONG targetWidth = rect.right - rect.left;
    const LONG targetHeight = rect.bottom - rect.top;
    const TScopedValue<std::optional<std::pair<RECT, RECT>>> slideEnds(FSlideEnds, std::pair{current, rect});
    // Elapsed time, not frame count, drives the frames, so a slow machine
    // draws fewer of them. Counted as a difference of tick counts, it stays
    // right when the tick count wraps.
    const DWORD start = GetTickCount();
    // The styles take effect with the first frame; re-framing every frame
    // would redraw the whole frame each time, and a real desktop then shows fewer.
    bool reframe = true;
    for (DWORD elapsed = 0; elapsed < slideTime; elapsed = GetTickCount() - start) {
      const LONG left = Interpolate(current.left, rect.left, elapsed, slideTime);
      const LONG top = Interpolate(current.top, rect.top, elapsed, slideTime);
      const LONG width = Interpolate(currentWidth, targetWidth, elapsed, slideTime);
      const LONG height = Interpolate(currentHeight, targetHeight, elapsed, slideTime);
      SetBarRect(RECT{left, top, left + width, top + height}, reframe);
      reframe = false;
      UpdateWindow(FormHandle());
    }
  }
  SetBarRect(rect);
}

void TAppBar::RetryAutoHideSlot() {
  // Not while a size or move loop places the bar itself, nor where a monitor
  // beside the edge would show the hidden body: that refusal stands until
  // the displays change, which places the bar again anyway.
  if (!FAutoHideRefused || !FShell.Registered() || FLoopStart || FDragPlacement != kNoPlacement) return;
  const TAppBarPlacement edge = GetPlacement();
  if (edge == TAppBarPlacement::bpFloat || edge == kNoPlacement) return;
  const TAppBarDesk desk = Desk();
  if (desk.SharesEdge(edge, HiddenReach(desk, edge)) || !FShell.SetAutoHideSlot(desk, edge, true)) return;
  RefreshPlacement();
}

void TAppBar::UpdateAutoHideTimer() {
  KillTimer(UtilityWnd(), kAutoHideTimerId);
  if (FAutoHide && SetTimer(UtilityWnd(), kAutoHideTimerId, kAutoHideTimerPeriod, nullptr) == 0) {
    throw EOutOfResources("Not enough timers available");
  }
}

void TAppBar::SetAutoHide(bool value) {
  if (value == FAutoHide) return;
  FAutoHide = value;
  RefreshPlacement();
  UpdateAutoHideTimer();
}

}  // namespace appbar
