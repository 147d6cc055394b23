// Puts the form where its placement says and has the shell reserve, or stop
// reserving, the matching strip of the screen.
#include <algorithm>
#include <utility>

#include "AppBar/AppBar.h"
#include "AppBar/ScopedValue.h"
#include "platform/forms/Exceptions.h"

namespace appbar {

using namespace forms;

namespace {
void CheckPlacementValue(TAppBarPlacement placement) {
  // Anything else would dock the form over the whole screen.
  if (!IsPlacementOrdinal(static_cast<unsigned>(placement)))
    throw EPropertyError("%d is no placement of an appbar", {static_cast<int>(placement)});
}
}  // namespace

TAppBarPlacement TAppBar::GetPlacement() const noexcept {
  return FDragPlacement != kNoPlacement ? FDragPlacement : FPlacement;
}

void TAppBar::RefreshPlacement() { SetPlacement(GetPlacement()); }

void TAppBar::SetPlacement(TAppBarPlacement newPlacement) {
  CheckPlacementValue(newPlacement);
  const TAppBarPlacement before = FPlacement;
  const TAppBarPlacement lastBefore = LastDockingPlace;
  if (FPlacement != newPlacement) {
    // A stored layout's own LastDockingPlace stands while its Placement is read.
    if (!Streaming()) LastDockingPlace = FPlacement;
    if (OnDocking) {
      try {
        OnDocking(this, newPlacement);
        CheckPlacementValue(newPlacement);
      } catch (...) {
        // A refused change leaves the bar as it was before the call.
        LastDockingPlace = lastBefore;
        throw;
      }
    }
  }
  // Whatever comes next, the edge is let go first, so re-applying an
  // auto-hide placement never finds the edge taken by this bar itself.
  FShell.ReleaseAutoHideSlot(Desk());

  FPlacement = newPlacement;
  if (OnDocked) OnDocked(this, newPlacement);
  if (Designing()) return;

  ApplyPlacementStyles(false, FPlacement);
  FAutoHideRefused = false;
  if (FPlacement == TAppBarPlacement::bpFloat) {
    FShell.ReleaseStrip();
    // A maximised or minimised form stays where its state puts it, and returns
    // to the floating rectangle when restored.
    // Leaving an edge, the rectangle kept meanwhile comes back within a work
    // area: displays and taskbars may have changed while it was docked.
    FitFloatRect(std::exchange(FFloatRectToFit, false) || before != TAppBarPlacement::bpFloat);
    // A floating bar belongs to the monitor it floats on; its limits there
    // bound the window as it goes there.
    if (FDragMonitor == nullptr) FMonitor = MonitorFromRect(&FFloatRect, MONITOR_DEFAULTTONEAREST);
    if (IsZoomed(FormHandle()) || IsIconic(FormHandle()))
      SetWindowPos(FormHandle(), nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    else {
      // The size the floating limits give the form is its floating size from
      // then on, as ApplyRestrictions has it.
      const RECT bounded = BoundFloatRect(TAppBarDesk::OfRect(FFloatRect), FFloatRect);
      FFloatRect = bounded;
      SetBarRect(bounded);
    }
  } else if (FPlacement == kNoPlacement) {
    FShell.UnregisterAppBar();
  } else if (!ApplyDockedPlacement()) {
    // The shell leaves no room on that edge: the bar stays as it was (or
    // floats, when that was the edge), and its handlers hear where it is.
    FPlacement = before == newPlacement ? TAppBarPlacement::bpFloat : before;
    // Floating already as far as SetPlacement can tell, a bar that was docked
    // still needs its kept rectangle brought back within reach.
    if (FPlacement == TAppBarPlacement::bpFloat && before != TAppBarPlacement::bpFloat) FFloatRectToFit = true;
    SetPlacement(FPlacement);
    LastDockingPlace = lastBefore;
    return;
  }
  ArrangeHiddenBody();
  FShell.Activate();
  UpdateTaskIcon();
}

bool TAppBar::ApplyDockedPlacement() {
  const TAppBarDesk desk = Desk();
  // A move loop tracking floating while a docked placement is stored (set
  // from an event handler) has no rectangle of its own: dock to the stored edge.
  const TAppBarPlacement edge = GetPlacement() == TAppBarPlacement::bpFloat ? FPlacement : GetPlacement();
  // An edge another monitor adjoins cannot hide a bar: it would show on the
  // neighbour. That counts as a refusal, as does another bar holding the
  // edge. The bar then docks as an ordinary one, and tries again the next
  // time it is placed, or once the shell grants the edge (RetryAutoHideSlot);
  // the user's AutoHide stays as it is.
  // A monitor a little way off counts as well where the hidden body reaches it.
  if (FAutoHide && (desk.SharesEdge(edge, HiddenReach(desk, edge)) || !FShell.SetAutoHideSlot(desk, edge, true))) {
    FAutoHideRefused = true;
    if (OnUnableToAutoHide) OnUnableToAutoHide(this);
  }
  RECT dockRect{};
  if (!CalcDockRect(edge, dockRect)) {
    if (HidesNow()) FShell.SetAutoHideSlot(desk, edge, false);
    return false;
  }
  if (HidesNow()) {
    // An auto-hide bar reserves no space.
    FShell.ReleaseStrip();
  } else {
    FShell.SetPos(FPlacement, dockRect);
  }
  FDockMonitor = desk.Monitor;
  CalcAutoHideRect(FShown, dockRect);
  SlideTo(dockRect);
  return true;
}

int TAppBar::HiddenReach(const TAppBarDesk& desk, TAppBarPlacement edge) const {
  const bool side = IsSideEdge(edge);
  const int thickness = desk.Scale(FDocking->DockedThickness(edge, desk.Unscale(desk.ExtentAcross(edge))));
  const int strip = 2 * desk.Metric(side ? SM_CXBORDER : SM_CYBORDER);
  // Measured from the screen's edge even where the bar hides within the work
  // area: that depends on the bar's own strip while it docks as an ordinary
  // bar, and the edge would be refused and granted by turns.
  return thickness - strip;
}

bool TAppBar::CalcDockRect(TAppBarPlacement placement, RECT& rect) {
  if (placement == TAppBarPlacement::bpFloat) return true;
  const TAppBarDesk desk = Desk();
  rect = DockRoom(placement, desk);
  // The thickness is in design units, bounded by the screen's extent in
  // them, and drawn at the monitor's DPI.
  const int thickness = desk.Scale(FDocking->DockedThickness(placement, desk.Unscale(desk.ExtentAcross(placement))));
  // Room for the bar: its thickness across the edge, and along it at least
  // as much as a bar is thick at the least, so a person can reach it.
  const bool side = IsSideEdge(placement);
  const int across = side ? rect.right - rect.left : rect.bottom - rect.top;
  const int along = side ? rect.bottom - rect.top : rect.right - rect.left;
  const bool room = across >= thickness && along >= desk.Scale(TAppBarDocking::MinThickness(placement));
  if (placement == TAppBarPlacement::bpLeft) rect.right = rect.left + thickness;
  if (placement == TAppBarPlacement::bpTop) rect.bottom = rect.top + thickness;
  if (placement == TAppBarPlacement::bpRight) rect.left = rect.right - thickness;
  if (placement == TAppBarPlacement::bpBottom) rect.top = rect.bottom - thickness;
  return room;
}

RECT TAppBar::DockRoom(TAppBarPlacement placement, const TAppBarDesk& desk) {
  RECT room = GetDockBounds(desk);
  if (!HidesNow()) FShell.QueryPos(placement, room);
  // Whatever the shell answers, the bar stays on its monitor.
  return desk.Clamp(room);
}

TAppBarDesk TAppBar::Desk() const {
  if (FDragMonitor != nullptr) {
    TAppBarDesk underCursor = TAppBarDesk::Of(FDragMonitor);
    if (underCursor.Exists()) return underCursor;
  }
  if (FMonitor != nullptr) {
    TAppBarDesk own = TAppBarDesk::Of(FMonitor);
    return own.Exists() ? own : TAppBarDesk::PrimaryDesk();
  }
  return TAppBarDesk::OfWindow(FormHandle());
}

RECT TAppBar::GetDockBounds(const TAppBarDesk& desk) const {
  if (!HidesNow() || !DontSlideOnTaskBarWhenAutoHide) return desk.Screen;
  RECT bounds = desk.WorkArea;
  // Where the other bars leave the work area shorter along the edge than any
  // bar may be, the bar keeps the length the taskbar leaves it: it still hides
  // beside them, but never as a bar of no length.
  const TAppBarPlacement edge = GetPlacement();
  const bool side = IsSideEdge(edge);
  const LONG along = side ? bounds.bottom - bounds.top : bounds.right - bounds.left;
  if (along >= desk.Scale(TAppBarDocking::MinThickness(edge))) return bounds;
  const RECT room = desk.LessTaskbar();
  if (side) {
    bounds.top = room.top;
    bounds.bottom = room.bottom;
  } else {
    bounds.left = room.left;
    bounds.right = room.right;
  }
  return bounds;
}

void TAppBar::SetBarRect(const RECT& rect, bool reframe) {
  TOwnMove own(*this);
  // Should the move take the window to a monitor of another DPI, the
  // rectangle it is given stays its place there (HandleDpiChanged).
  const TScopedValue<const RECT*> applying(FApplyingRect, &rect);
  SetWindowPos(FormHandle(), nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE | (reframe ? SWP_FRAMECHANGED : 0));
}

void TAppBar::ApplyFloatRestrictions() {
  if (GetPlacement() != TAppBarPlacement::bpFloat) return;
  if (ComponentState().Contains(TComponentStateFlag::csDesigning) ||
      ComponentState().Contains(TComponentStateFlag::csDestroying))
    return;
  RECT window{};
  GetWindowRect(FormHandle(), &window);
  SetBarRect(BoundFloatRect(Desk(), window));
  // The size the limits gave the form is its floating size from now on, as a
  // window stretched by its tracking sizes stays so: switched off again, the
  // limits leave it, and the next run brings back what was shown.
  if (!IsZoomed(FormHandle()) && !IsIconic(FormHandle())) TakeFloatRect();
}

RECT TAppBar::BoundFloatRect(const TAppBarDesk& desk, const RECT& rect) const {
  // A window with a sizing frame or a caption is kept at least at the
  // system's smallest tracking size where the limits set no minimum: bounded
  // to less, the form would come out larger than it was fitted at.
  const DWORD style = GetStyle();
  POINT least{};
  if ((style & WS_THICKFRAME) != 0 || (style & (WS_POPUP | WS_CHILD)) == 0)
    least = POINT{desk.Metric(SM_CXMINTRACK), desk.Metric(SM_CYMINTRACK)};
  return FFloatRestrictions->Bound(desk, rect, least);
}

}  // namespace appbar
