// The bar's reactions to the messages of its form, its utility window and the
// application window: drag-to-dock, sizing, activation, auto-hide triggers and
// the shell's notifications.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "AppBar/AppBar.h"
#include "platform/Win32Sources.h"

namespace appbar {

using namespace forms;

namespace {

// Cursor positions travel as two signed 16-bit halves.
POINT UnpackPoint(DWORD packed) { return POINT{GET_X_LPARAM(packed), GET_Y_LPARAM(packed)}; }

// What the form's messages carry, unpacked in one place.
RECT& RectParam(const TMessage& message) { return *reinterpret_cast<RECT*>(message.LParam); }
WINDOWPOS& WindowPosParam(const TMessage& message) { return *reinterpret_cast<WINDOWPOS*>(message.LParam); }
MINMAXINFO& MinMaxInfoParam(const TMessage& message) { return *reinterpret_cast<MINMAXINFO*>(message.LParam); }
// A client-area mouse message's point, on the screen.
POINT ScreenPointParam(HWND window, const TMessage& message) {
  POINT point = UnpackPoint(static_cast<DWORD>(message.LParam));
  ClientToScreen(window, &point);
  return point;
}

bool IsDocked(TAppBarPlacement placement) { return placement != TAppBarPlacement::bpFloat; }

bool IsSizingHitCode(LRESULT code) { return code >= HTLEFT && code <= HTBOTTOMRIGHT; }

bool PrimaryButtonDown() {
  const int button = GetSystemMetrics(SM_SWAPBUTTON) != 0 ? VK_RBUTTON : VK_LBUTTON;
  return GetAsyncKeyState(button) < 0;
}

// Shifts rect, keeping its size, the least distance that puts point inside it.
void KeepPointInside(POINT point, RECT& rect) {
  if (point.x < rect.left) OffsetRect(&rect, point.x - rect.left, 0);
  if (point.x >= rect.right) OffsetRect(&rect, point.x - rect.right + 1, 0);
  if (point.y < rect.top) OffsetRect(&rect, 0, point.y - rect.top);
  if (point.y >= rect.bottom) OffsetRect(&rect, 0, point.y - rect.bottom + 1);
}

// Shifts rect, keeping its size, the least distance that leaves `reach` of it
// (all of it, when smaller) across and down on `screen`.
void ShiftIntoReach(const RECT& screen, int reach, RECT& rect) {
  const LONG reachX = std::min<LONG>(reach, rect.right - rect.left);
  const LONG reachY = std::min<LONG>(reach, rect.bottom - rect.top);
  if (rect.right < screen.left + reachX) OffsetRect(&rect, screen.left + reachX - rect.right, 0);
  if (rect.left > screen.right - reachX) OffsetRect(&rect, screen.right - reachX - rect.left, 0);
  if (rect.bottom < screen.top + reachY) OffsetRect(&rect, 0, screen.top + reachY - rect.bottom);
  if (rect.top > screen.bottom - reachY) OffsetRect(&rect, 0, screen.bottom - reachY - rect.top);
}

// Rounds a proposed extent to the nearest step above the base extent.
int SnapExtent(int extent, int base, int increment) {
  if (increment == 0) return extent;
  return increment * ((extent - base + (increment >> 1)) / increment) + base;
}

// The whole steps of `increment` design units nearest to a travel of `pixels`
// at `dpi`, a half step counting as a whole one. Counted exactly: pixels
// rounded to design units first would drift from the steps at scaled DPIs.
int WholeSteps(int pixels, int increment, UINT dpi) {
  if (increment == 0) return 0;
  const long long unit = static_cast<long long>(dpi) * increment;
  const long long twice = 2LL * pixels * USER_DEFAULT_SCREEN_DPI;
  return static_cast<int>((twice + (pixels < 0 ? -unit : unit)) / (2 * unit));
}

}  // namespace

TAppBarPlacement TAppBar::EdgeFromPoint(TAppBarEdges allowedEdges, DWORD point) const {
  const POINT cursor = UnpackPoint(point);
  // The monitor under the cursor decides.
  const TAppBarDesk desk = TAppBarDesk::AtPoint(cursor);
  if (allowedEdges.Contains(TAppBarPlacement::bpFloat)) {
    RECT floatZone = desk.WorkArea;
    InflateRect(&floatZone, -desk.Metric(SM_CXVSCROLL), -desk.Metric(SM_CYHSCROLL));
    const bool anyEdge =
        allowedEdges.Contains(TAppBarPlacement::bpLeft) || allowedEdges.Contains(TAppBarPlacement::bpTop) ||
        allowedEdges.Contains(TAppBarPlacement::bpRight) || allowedEdges.Contains(TAppBarPlacement::bpBottom);
    if (PtInRect(&floatZone, cursor) || !anyEdge) return TAppBarPlacement::bpFloat;
  }
  const int cx = desk.Screen.right - desk.Screen.left;
  const int cy = desk.Screen.bottom - desk.Screen.top;
  // Held as 16-bit values, as the packed coordinates are.
  const int16_t dx = static_cast<int16_t>(cursor.x - (desk.Screen.left + (cx >> 1)));
  const int16_t dy = static_cast<int16_t>(cursor.y - (desk.Screen.top + (cy >> 1)));
  // Weighted by the screen's aspect, so the diagonals divide the regions.
  TAppBarPlacement edge;
  if (cy * std::abs(static_cast<int>(dx)) < cx * std::abs(static_cast<int>(dy)))
    edge = dy < 0 ? TAppBarPlacement::bpTop : TAppBarPlacement::bpBottom;
  else
    edge = dx < 0 ? TAppBarPlacement::bpLeft : TAppBarPlacement::bpRight;
  if (allowedEdges.Contains(edge)) return edge;
  return allowedEdges.Contains(TAppBarPlacement::bpFloat) ? TAppBarPlacement::bpFloat : FPlacement;
}

// Before the form's own procedure; a handler that answers true keeps the
// message from it.
void TAppBar::BeforeFormMessage(TMessage& message, bool& handled) {
  TAppBarAppHookComponent::BeforeFormMessage(message, handled);
  if (Designing()) return;
  switch (message.Msg) {
    case WM_DESTROY: HandleDestroy(); break;
    case WM_QUERYENDSESSION: HandleQueryEndSession(); break;
    case WM_ENDSESSION: HandleEndSession(message.WParam != FALSE); break;
    case WM_KILLFOCUS: FKeepPosition = true; break;
    case WM_WINDOWPOSCHANGING: handled = HandleWindowPosChanging(WindowPosParam(message)); break;
    case WM_NCLBUTTONUP: HandleNcClick(); break;
    case WM_NCLBUTTONDBLCLK: handled = HandleDoubleClick(); break;
    case WM_LBUTTONDBLCLK: handled = IsEmptySpot(ScreenPointParam(FormHandle(), message)) && HandleDoubleClick(); break;
    case WM_DPICHANGED: handled = HandleDpiChanged(message); break;
    case WM_CAPTURECHANGED: HandleCaptureChanged(); break;
    default: break;
  }
}

// After the form's own procedure.
void TAppBar::AfterFormMessage(TMessage& message) {
  TAppBarAppHookComponent::AfterFormMessage(message);
  if (Designing()) return;
  switch (message.Msg) {
    case WM_ACTIVATE: HandleActivate(LOWORD(message.WParam) != WA_INACTIVE); break;
    case WM_GETMINMAXINFO: HandleGetMinMaxInfo(MinMaxInfoParam(message)); break;
    case WM_WINDOWPOSCHANGED: FShell.WindowPosChanged(); break;
    case WM_NCHITTEST: HandleNcHitTest(message); break;
    case WM_SIZING: HandleSizing(message.WParam, RectParam(message)); break;
    case WM_MOVING: HandleMoving(RectParam(message)); break;
    case WM_ENTERSIZEMOVE: HandleEnterSizeMove(); break;
    case WM_EXITSIZEMOVE: HandleExitSizeMove(); break;
    case WM_APPBARNOTIFY: HandleShellNotification(message.WParam, message.LParam); break;
    case WM_DISPLAYCHANGE: HandleDisplayChange(true); break;
    case WM_SETTINGCHANGE: HandleSettingChange(message.WParam); break;
    default: HandleRegisteredMessage(message.Msg); break;
  }
}

void TAppBar::HandleNcClick() {
  if (OnClick) OnClick(this);
}

void TAppBar::HandleSettingChange(WPARAM setting) {
  if (setting == SPI_SETWORKAREA) HandleDisplayChange(false);
}

void TAppBar::HandleRegisteredMessage(UINT msg) {
  if (msg == FTaskbarCreated) HandleTaskbarCreated();
}

void TAppBar::HandleDestroy() {
  // A window that is gone has nothing to hide; the timer, on the bar's own
  // window, would otherwise keep the program's loop alive with nothing to show.
  KillTimer(UtilityWnd(), kAutoHideTimerId);
  // The bar leaves the shell first: a save that fails raises, and the strip
  // must be given back all the same.
  FShell.UnregisterAppBar();
  SaveOnClose();
}

void TAppBar::HandleQueryEndSession() {
  // Only a question: the log-off may still be cancelled, and the bar must
  // then go on as it was. No further message may come once it ends. A save
  // that fails is reported, but refuses nobody's log-off: only the user or
  // the program's own handlers may.
  try {
    SaveOnClose();
  } catch (...) {
    ReportException();
  }
}

void TAppBar::HandleEndSession(bool ending) {
  if (ending) FShell.UnregisterAppBar();
}

bool TAppBar::HandleWindowPosChanging(WINDOWPOS& pos) {
  // The move that follows losing the focus would shift the bar; keep it
  // once. A move the bar makes itself (showing, hiding, docking) always goes
  // through, and the latch is spent on it.
  if (!std::exchange(FKeepPosition, false) || FOwnMoves != 0) return false;
  pos.flags |= SWP_NOSIZE | SWP_NOMOVE;
  return true;
}

bool TAppBar::HandleDpiChanged(TMessage& message) {
  SuggestDpiRect(LOWORD(message.WParam), RectParam(message));
  // The form takes the new rectangle: a move of the system's, which the
  // keep-position latch must not refuse.
  FDpiMove.emplace(*this);
  if (!PassToForm(message)) return true;
  FDpiMove.reset();
  AfterDpiChanged();
  return true;
}

void TAppBar::HandleCaptureChanged() {
  // A move loop ended by losing the mouse places the bar where it was tracked.
  if (!std::exchange(FMoved, false)) return;
  if (GetPlacement() == TAppBarPlacement::bpFloat) {
    FFloatRect = FDragRect;
    FFloatDpi = GetDpiForWindow(FormHandle());
  }
  SetPlacement(FDragPlacement);
}

void TAppBar::HandleActivate(bool active) {
  if (!active) {
    ShowBarUnlessVetoed(false);
    if (OnDeactivate) OnDeactivate(this);
  } else if (OnActivate) {
    OnActivate(this);
  }
  FShell.Activate();
  UpdateTaskIcon();
}

void TAppBar::HandleEnterSizeMove() {
  FDragPlacement = GetPlacement();
  // A floating form's size is the one it has when the loop starts, should a
  // docking on the way give it back: limits switched off since they sized it
  // leave the window at that size.
  if (FDragPlacement == TAppBarPlacement::bpFloat && !IsZoomed(FormHandle()) && !IsIconic(FormHandle()))
    TakeFloatRect();
  RECT window{};
  GetWindowRect(FormHandle(), &window);
  FLoopStart = TLoopStart{window, UnpackPoint(GetMessagePoint()), std::nullopt};
}

void TAppBar::SaveOnClose() {
  if (FRegistrySaver->Enabled && FRegistrySaver->Options.Contains(TAppBarRegOption::saveOnClose))
    FRegistrySaver->SaveSettings();
}

bool TAppBar::HandleDoubleClick() {
  if (OnDblClick) {
    OnDblClick(this);
    return true;
  }
  // Back to the last edge on the monitor it was on, wherever the bar floats now.
  if (LastDockingPlace != TAppBarPlacement::bpFloat && TAppBarDesk::Of(FDockMonitor).Exists()) FMonitor = FDockMonitor;
  SetPlacement(LastDockingPlace);
  return true;
}

void TAppBar::HandleGetMinMaxInfo(MINMAXINFO& info) const {
  if (FSlideEnds) {
    // A slide's frames lie between its ends, not within the limits of the
    // placement it slides to.
    const auto& [from, to] = *FSlideEnds;
    info.ptMinTrackSize = POINT{std::min(from.right - from.left, to.right - to.left),
                                std::min(from.bottom - from.top, to.bottom - to.top)};
    info.ptMaxTrackSize = POINT{std::max(from.right - from.left, to.right - to.left),
                                std::max(from.bottom - from.top, to.bottom - to.top)};
    return;
  }
  const TAppBarPlacement placement = GetPlacement();
  // The limits are design units, in pixels at the DPI of the bar's monitor.
  const TAppBarDesk desk = Desk();
  if (placement == kNoPlacement) {
    info.ptMinTrackSize = POINT{desk.Scale(FDocking->MinWidth), desk.Scale(FDocking->MinHeight)};
    info.ptMaxTrackSize = POINT{desk.Scale(FDocking->MaxWidth), desk.Scale(FDocking->MaxHeight)};
    return;
  }
  if (IsDocked(placement)) {
    const bool side = IsSideEdge(placement);
    const RECT screen = desk.Screen;
    // Along its edge the bar is as long as the shell lets it be: no minimum
    // stretches it past its monitor.
    (side ? info.ptMinTrackSize.y : info.ptMinTrackSize.x) = 0;
    (side ? info.ptMaxTrackSize.y : info.ptMaxTrackSize.x) =
        side ? screen.bottom - screen.top : screen.right - screen.left;
    const auto [least, most] = DockedThicknessLimits(placement, desk);
    (side ? info.ptMinTrackSize.x : info.ptMinTrackSize.y) = desk.Scale(least);
    (side ? info.ptMaxTrackSize.x : info.ptMaxTrackSize.y) = desk.Scale(most);
    return;
  }
  FFloatRestrictions->BoundTrackSize(desk, info);
}

std::pair<int, int> TAppBar::DockedThicknessLimits(TAppBarPlacement edge, const TAppBarDesk& desk) const {
  // Within the bar's limits, and never beyond the bounds every docked bar
  // keeps within.
  const bool side = IsSideEdge(edge);
  const int extent = desk.Unscale(desk.ExtentAcross(edge));
  const int least = TAppBarDocking::BoundThickness(edge, side ? FDocking->MinWidth : FDocking->MinHeight, extent);
  const int most = TAppBarDocking::BoundThickness(edge, side ? FDocking->MaxWidth : FDocking->MaxHeight, extent);
  return {least, std::max(least, most)};
}

void TAppBar::HandleNcHitTest(TMessage& message) {
  if (!FShown) {
    // The mouse has reached the strip a hidden bar leaves on screen.
    ShowBarUnlessVetoed(true);
    message.Result = HTCLIENT;
  }
  const POINT cursor = UnpackPoint(static_cast<DWORD>(message.LParam));
  if (message.Result == HTCLIENT && PrimaryButtonDown()) {
    // An empty spot of the client area drags the form like its caption.
    if (IsEmptySpot(cursor)) {
      message.Result = HTCAPTION;
      return;
    }
  }
  if (!FShell.Registered() || !IsSizingHitCode(message.Result)) return;
  const TAppBarPlacement placement = GetPlacement();
  const bool sideEdge = IsSideEdge(placement);
  if (!FSizing->Enabled || (sideEdge && FSizing->HorizontalIncrement == 0) ||
      (!sideEdge && FSizing->VerticalIncrement == 0)) {
    message.Result = HTBORDER;
    return;
  }
  if (placement == TAppBarPlacement::bpFloat) return;
  // Only the border facing the screen's interior sizes a docked bar.
  RECT client{};
  GetClientRect(FormHandle(), &client);
  POINT topLeft{client.left, client.top};
  POINT bottomRight{client.right, client.bottom};
  ClientToScreen(FormHandle(), &topLeft);
  ClientToScreen(FormHandle(), &bottomRight);
  message.Result = HTBORDER;
  switch (placement) {
    case TAppBarPlacement::bpLeft:
      if (cursor.x > bottomRight.x) message.Result = HTRIGHT;
      break;
    case TAppBarPlacement::bpTop:
      if (cursor.y > bottomRight.y) message.Result = HTBOTTOM;
      break;
    case TAppBarPlacement::bpRight:
      if (cursor.x < topLeft.x) message.Result = HTLEFT;
      break;
    case TAppBarPlacement::bpBottom:
      if (cursor.y < topLeft.y) message.Result = HTTOP;
      break;
    default: break;
  }
}

void TAppBar::HandleSizing(WPARAM sizingEdge, RECT& rect) {
  const bool left = sizingEdge == WMSZ_LEFT || sizingEdge == WMSZ_TOPLEFT || sizingEdge == WMSZ_BOTTOMLEFT;
  const bool right = sizingEdge == WMSZ_RIGHT || sizingEdge == WMSZ_TOPRIGHT || sizingEdge == WMSZ_BOTTOMRIGHT;
  const bool top = sizingEdge == WMSZ_TOP || sizingEdge == WMSZ_TOPLEFT || sizingEdge == WMSZ_TOPRIGHT;
  const bool bottom = sizingEdge == WMSZ_BOTTOM || sizingEdge == WMSZ_BOTTOMLEFT || sizingEdge == WMSZ_BOTTOMRIGHT;
  // The size follows the cursor's travel from where the loop started. The
  // proposal itself may not: a loop that builds it on the rectangle returned
  // last time carries every step's rounding into the next one.
  RECT start{};
  SIZE travel{};
  if (FLoopStart) {
    start = FLoopStart->window;
    const POINT cursor = UnpackPoint(GetMessagePoint());
    const int dx = cursor.x - FLoopStart->cursor.x;
    const int dy = cursor.y - FLoopStart->cursor.y;
    travel = SIZE{right ? dx : left ? -dx : 0, bottom ? dy : top ? -dy : 0};
  } else {
    // Sent outside a loop: the proposal is all there is to go by.
    GetWindowRect(FormHandle(), &start);
    travel = SIZE{(rect.right - rect.left) - (start.right - start.left),
                  (rect.bottom - rect.top) - (start.bottom - start.top)};
  }
  int width = start.right - start.left + travel.cx;
  int height = start.bottom - start.top + travel.cy;

  const TAppBarDesk desk = Desk();
  if (IsDocked(FPlacement) && FPlacement != kNoPlacement) {
    // Docked: the thickness the drag started at, in design units, plus whole
    // steps of them, within the limits; drawn at the monitor's DPI.
    const bool side = IsSideEdge(FPlacement);
    const int increment = side ? FSizing->HorizontalIncrement : FSizing->VerticalIncrement;
    const int startThickness = FDocking->DockedThickness(FPlacement, desk.Unscale(desk.ExtentAcross(FPlacement)));
    const auto [least, limit] = DockedThicknessLimits(FPlacement, desk);
    // No thicker than the shell has room for, in whole steps: the edge would
    // refuse the bar and it would float when let go.
    const RECT room = DockRoom(FPlacement, desk);
    int roomy =
        (side ? room.right - room.left : room.bottom - room.top) * USER_DEFAULT_SCREEN_DPI / static_cast<int>(desk.Dpi);
    if (increment != 0 && roomy >= startThickness)
      roomy = startThickness + increment * ((roomy - startThickness) / increment);
    const int most = std::clamp(roomy, least, limit);
    const int thickness = std::clamp(
        startThickness + increment * WholeSteps(side ? travel.cx : travel.cy, increment, desk.Dpi), least, most);
    (side ? width : height) = desk.Scale(thickness);
    if (FLoopStart) FLoopStart->sizedThickness = thickness;
  } else {
    // A floating bar snaps from an empty base; one with no placement from its
    // minimum size. Base and steps are design units, in pixels at the DPI of
    // the bar's monitor.
    RECT base{};
    if (IsDocked(FPlacement)) base = RECT{0, 0, desk.Scale(FDocking->MinWidth), desk.Scale(FDocking->MinHeight)};
    width = SnapExtent(width, base.right - base.left, desk.Scale(FSizing->HorizontalIncrement));
    height = SnapExtent(height, base.bottom - base.top, desk.Scale(FSizing->VerticalIncrement));
  }
  if (left) rect.left = rect.right - width;
  if (right) rect.right = rect.left + width;
  if (top) rect.top = rect.bottom - height;
  if (bottom) rect.bottom = rect.top + height;
}

void TAppBar::HandleMoving(RECT& rect) {
  const DWORD packed = GetMessagePoint();
  const POINT cursor = UnpackPoint(packed);
  // From here to the end of the loop the bar docks on the monitor under the cursor.
  FDragMonitor = MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST);
  TAppBarPlacement edge = GetKeyState(VK_CONTROL) < 0 && AllowedEdges.Contains(TAppBarPlacement::bpFloat)
                              ? TAppBarPlacement::bpFloat
                              : EdgeFromPoint(AllowedEdges, packed);
  const RECT proposed = rect;
  // An edge the shell leaves no room on cannot take the bar: it floats under the cursor.
  const bool refused = edge != TAppBarPlacement::bpFloat && !CalcDockRect(edge, rect);
  if (refused) {
    edge = TAppBarPlacement::bpFloat;
    rect = proposed;
  }
  if (FDragPlacement != TAppBarPlacement::bpFloat && edge == TAppBarPlacement::bpFloat) {
    rect = FloatRectLeavingEdge(cursor);
  } else if (edge == TAppBarPlacement::bpFloat) {
    // Floating on, the form keeps the size it has: a DPI change on the way
    // has scaled it, while the loop still proposes the size it started with.
    RECT window{};
    GetWindowRect(FormHandle(), &window);
    rect.right = rect.left + (window.right - window.left);
    rect.bottom = rect.top + (window.bottom - window.top);
  }
  const TAppBarPlacement old = GetPlacement();
  FDragPlacement = edge;
  if (edge == TAppBarPlacement::bpFloat) {
    KeepPointInside(cursor, rect);
    KeepInReach(cursor, rect);
  }
  ApplyPlacementStyles(true, edge);
  if (DragsFullWindows()) {
    // A move loop may take only the position of the rectangle, not its size;
    // a bar left at its docked size would then lie away from the cursor, maybe
    // wholly off the screen. The form takes its new size itself.
    RECT window{};
    GetWindowRect(FormHandle(), &window);
    if (window.right - window.left != rect.right - rect.left || window.bottom - window.top != rect.bottom - rect.top)
      SetBarRect(rect);
  }
  FDragRect = rect;
  FMoved = true;
  if (edge != old && OnDockMove) OnDockMove(this, edge);
}

void TAppBar::KeepInReach(POINT cursor, RECT& rect) {
  // Held near its border, the cursor would leave only a sliver of the form
  // on the screen, maybe none of its caption: enough of it stays on the
  // cursor's monitor to take it again. Moved towards that monitor only, it
  // still holds the cursor.
  if (TAppBarDesk::ShowsOnSomeMonitor(rect, kReachable)) return;
  const TAppBarDesk underCursor = TAppBarDesk::AtPoint(cursor);
  ShiftIntoReach(underCursor.Screen, underCursor.Scale(kReachable), rect);
}

RECT TAppBar::FloatRectLeavingEdge(POINT cursor) const {
  // Leaving an edge, the floating form comes back with its caption centred
  // under the cursor, at its floating size as the monitor it then mostly lies
  // on draws it. Which monitor that is depends on the size: between monitors
  // of two DPIs the size one gives may lie mostly on the other. Then the
  // form is slid along its caption onto the monitor whose size it has, so it
  // never lands at a size its DPI does not give.
  const TAppBarDesk underCursor = Desk();
  const RECT centred = FloatRectUnder(cursor, underCursor);
  const TAppBarDesk home = TAppBarDesk::OfRect(centred);
  if (!home.Exists() || home.Dpi == underCursor.Dpi) return centred;
  const RECT atHome = FloatRectUnder(cursor, home);
  if (TAppBarDesk::OfRect(atHome).Monitor == home.Monitor) return atHome;
  // As far onto the monitor as keeps the cursor on the form: first along
  // the caption, then, with monitors above one another, anywhere on it.
  for (const bool acrossCaption : {false, true}) {
    for (const TAppBarDesk& desk : {underCursor, home}) {
      RECT rect = FloatRectUnder(cursor, desk);
      if (desk.SlideOnto(rect, cursor, acrossCaption)) return rect;
    }
  }
  return atHome;
}

RECT TAppBar::FloatRectUnder(POINT cursor, const TAppBarDesk& desk) const {
  const SIZE size = FloatSizeOn(desk);
  const LONG left = cursor.x - (size.cx >> 1);
  const LONG top = cursor.y - (desk.Metric(SM_CYSMICON) >> 1);
  return RECT{left, top, left + size.cx, top + size.cy};
}

void TAppBar::HandleExitSizeMove() {
  const TAppBarPlacement tracked = FDragPlacement;
  FDragPlacement = kNoPlacement;
  const std::optional<int> sized = FLoopStart ? FLoopStart->sizedThickness : std::nullopt;
  FLoopStart.reset();
  RECT window{};
  GetWindowRect(FormHandle(), &window);
  if (FDragMonitor != nullptr) {
    // Dropped: docked on the monitor the cursor was over, floating on the one under the window.
    FMonitor = tracked == TAppBarPlacement::bpFloat ? MonitorFromRect(&window, MONITOR_DEFAULTTONEAREST) : FDragMonitor;
    FDragMonitor = nullptr;
  }
  if (sized && tracked == GetPlacement() && IsDocked(tracked) && tracked != kNoPlacement) {
    // The size the user left the docked bar at, in design units; applied
    // below with the placement. Only a loop that sized the bar sets it: a
    // move, or the loop played at start, finds the window at whatever size
    // it has so far. A bar at the thickness its placement gives it was not
    // sized either: its limits may have made it so, and the user's own
    // thickness stays.
    const TAppBarDesk desk = Desk();
    const bool side = IsSideEdge(tracked);
    const int shown = side ? window.right - window.left : window.bottom - window.top;
    const int placed = desk.Scale(FDocking->DockedThickness(tracked, desk.Unscale(desk.ExtentAcross(tracked))));
    // The thickness sizing chose, where the window shows it: below 96 DPI a
    // pixel stands for more than one design unit.
    const int thickness = desk.Scale(*sized) == shown ? *sized : desk.Unscale(shown);
    if (shown != placed) FDocking->RecordThickness(tracked, static_cast<uint16_t>(thickness));
  }
  if (tracked == TAppBarPlacement::bpFloat) {
    if (GetPlacement() == TAppBarPlacement::bpFloat) {
      // A maximised or minimised form is not where it floats: its rectangle
      // stays the one it returns to.
      if (!IsZoomed(FormHandle()) && !IsIconic(FormHandle())) {
        TakeFloatRect();
        // Dropped on a monitor too small for it, it is cut to fit there.
        const TAppBarDesk desk = TAppBarDesk::OfRect(FFloatRect);
        if (desk.Exists() && !desk.Holds(FFloatRect)) FFloatRect = desk.Fit(FFloatRect);
      }
    } else {
      // A window still at its docked size would float as a screen-wide strip.
      int width = window.right - window.left;
      int height = window.bottom - window.top;
      UINT dpi = GetDpiForWindow(FormHandle());
      const TAppBarDesk desk = Desk();
      const RECT workArea = desk.WorkArea;
      if (width >= workArea.right - workArea.left || height >= workArea.bottom - workArea.top) {
        const SIZE size = FloatSizeOn(desk);
        width = size.cx;
        height = size.cy;
        dpi = desk.Dpi;
      }
      FFloatRect = RECT{window.left, window.top, window.left + width, window.top + height};
      FFloatDpi = dpi;
    }
  }
  SetPlacement(tracked);
  if (FRegistrySaver->Enabled && FRegistrySaver->Options.Contains(TAppBarRegOption::saveOnMoveResize))
    FRegistrySaver->SaveSettings();
  if (OnExitSizeMove) OnExitSizeMove(this);
}

void TAppBar::HandleShellNotification(WPARAM code, LPARAM lParam) {
  switch (code) {
    case ABN_POSCHANGED:
      // Another bar moved: an ordinary bar fits around it again, and so does
      // a hidden one that keeps within the work area. A bar refused its
      // auto-hide slot tries again: the edge may be free now.
      if (GetPlacement() != TAppBarPlacement::bpFloat && (!HidesNow() || DontSlideOnTaskBarWhenAutoHide)) {
        RefreshPlacement();
      } else if (IsAutoHideActive()) {
        // One over the whole screen stays where it is, unless it was laid out
        // within the work area before DontSlideOnTaskBarWhenAutoHide went off.
        ShowBarUnlessVetoed(FShown);
      }
      if (OnOtherAppBarPosChanged) OnOtherAppBarPosChanged(this);
      break;
    case ABN_FULLSCREENAPP: {
      const bool open = lParam != 0;
      // In front, the bar is the full-screen application's business; but a
      // demotion it made is always undone when that application closes.
      const bool demoted = FFullScreenAppOpen && !open;
      if (GetForegroundWindow() == FormHandle() && !demoted) break;
      FFullScreenAppOpen = open;
      HWND insertAfter = FFullScreenAppOpen ? HWND_BOTTOM : (FTopMost ? HWND_TOPMOST : HWND_TOP);
      {
        TOwnMove own(*this);
        SetWindowPos(FormHandle(), insertAfter, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
      }
      if (OnFullScreenApp) OnFullScreenApp(this, FFullScreenAppOpen);
      RefreshPlacement();
      break;
    }
    case ABN_WINDOWARRANGE:
      if (OnWindowArrange) OnWindowArrange(this, lParam != 0);
      break;
    default: break;
  }
}

void TAppBar::HandleDisplayChange(bool displaysChanged) {
  // A move loop under way places the bar itself when it ends.
  if (!FShell.Registered() || FDragPlacement != kNoPlacement) return;
  // Its monitor is gone: a docked bar takes the same edge of the primary.
  if (FMonitor != nullptr && !TAppBarDesk::Of(FMonitor).Exists()) FMonitor = TAppBarDesk::PrimaryDesk().Monitor;
  // The floating rectangle comes back within reach of the displays there are
  // now, at the DPI of its monitor. A work area that merely changed moves no
  // floating window. One kept while docked is fitted when the bar leaves its
  // edge, once its own strip is out of the work area.
  FitFloatRect(displaysChanged && GetPlacement() == TAppBarPlacement::bpFloat);
  RefreshPlacement();
}

void TAppBar::HandleTaskbarCreated() {
  // A bar that left the shell on purpose stays out.
  if (FShell.RegisterAgain()) RefreshPlacement();
}

void TAppBar::UtilityWndProc(TMessage& message) {
  TAppBarAppHookComponent::UtilityWndProc(message);
  if (message.Msg != WM_TIMER) return;
  try {
    RetryAutoHideSlot();
    if (GetActiveWindow() != FormHandle() && !IsCursorNearBar()) ShowBarUnlessVetoed(false);
  } catch (...) {
    // The next tick tries again.
    ReportException();
  }
}

void TAppBar::BeforeAppMessage(TMessage& message, bool& handled) {
  TAppBarAppHookComponent::BeforeAppMessage(message, handled);
  if (Designing()) return;
  if (message.Msg == WM_DESTROY || (message.Msg == WM_ENDSESSION && message.WParam != FALSE)) FShell.UnregisterAppBar();
  // A docked main form stays on screen even when its taskbar button asks to minimise.
  handled = FPlacement != TAppBarPlacement::bpFloat && IsMainWindow() && message.Msg == WM_SYSCOMMAND &&
            (message.WParam & 0xFFF0) == SC_MINIMIZE;
}

}  // namespace appbar
