// Puts the form where its placement says and has the shell reserve, or stop
// reserving, the matching strip of the screen.
#include <algorithm>

#include "AppBar/AppBar.h"
#include "AppBar/ScopedValue.h"
#include "platform/forms/Exceptions.h"

namespace {
void CheckPlacementValue(TAppBarPlacement placement) {
  // Anything else would dock the form over the whole screen.
  if (!IsPlacementOrdinal(placement))
    throw EPropertyError("%d is no placement of an appbar", {static_cast<int>(placement)});
}
}  // namespace

TAppBarPlacement TAppBar::GetPlacement() const noexcept {
  return FDragPlacement != kNoPlacement ? FDragPlacement : FPlacement;
}

void TAppBar::RefreshPlacement() { SetPlacement(GetPlacement()); }

void TAppBar::SetPlacement(TAppBarPlacement newPlacement) {
  CheckPlacementValue(newPlacement);
  if (FPlacement != newPlacement) {
    const TAppBarPlacement lastBefore = LastDockingPlace;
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
  const TAppBarPlacement heldEdge = GetAutoHideEdge();
  if (heldEdge != kNoPlacement) {
    const TAppBarDesk heldOn = TAppBarDesk::Of(FAutoHideMonitor);
    SetAutoHideSlot(heldOn.Exists() ? heldOn : Desk(), heldEdge, false);
  }

  FPlacement = newPlacement;
  if (OnDocked) OnDocked(this, newPlacement);
  if (Designing()) return;

  ApplyPlacementStyles(false, FPlacement);
  if (FPlacement == bpFloat) {
    // Still registered, but reserving nothing.
    RECT none{};
    AppBarMessage4(ABM_SETPOS, bpFloat, none, 0);
    // A maximised or minimised form stays where its state puts it, and returns
    // to the floating rectangle when restored.
    if (IsZoomed(FormHandle()) || IsIconic(FormHandle()))
      SetWindowPos(FormHandle(), nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    else
      SetBarRect(FFloatRect);
    // A floating bar belongs to the monitor it floats on.
    if (FDragMonitor == nullptr) FMonitor = MonitorFromRect(&FFloatRect, MONITOR_DEFAULTTONEAREST);
  } else if (FPlacement == kNoPlacement) {
    UnregisterAppBar();
  } else {
    const TAppBarDesk desk = Desk();
    // An edge another monitor adjoins cannot hide a bar: it would show on the
    // neighbour. That counts as a refusal, as does another bar holding the edge.
    if (FAutoHide && (desk.SharesEdge(GetPlacement()) || SetAutoHideSlot(desk, GetPlacement(), true) == 0)) {
      // Dock as an ordinary bar. The timer keeps running; its ticks find
      // auto-hide inactive.
      FAutoHide = false;
      if (OnUnableToAutoHide) OnUnableToAutoHide(this);
    }
    // A move loop tracking floating while a docked placement is stored (set
    // from an event handler) has no rectangle of its own: dock to the stored edge.
    const TAppBarPlacement dockEdge = GetPlacement() == bpFloat ? FPlacement : GetPlacement();
    RECT dockRect{};
    CalcDockRect(dockEdge, dockRect);
    if (FAutoHide) {
      // An auto-hide bar reserves no space.
      RECT none{};
      AppBarMessage4(ABM_SETPOS, ABE_LEFT, none, 0);
    } else {
      AppBarMessage4(ABM_SETPOS, FPlacement, dockRect, 0);
    }
    CalcAutoHideRect(FShown, dockRect);
    SlideTo(dockRect);
  }
  AppBarMessage1(ABM_ACTIVATE);
  UpdateTaskIcon();
}

void TAppBar::CalcDockRect(TAppBarPlacement placement, RECT& rect) {
  if (placement == bpFloat) return;
  const TAppBarDesk desk = Desk();
  rect = GetDockBounds(desk);
  if (!FAutoHide) AppBarMessage4(ABM_QUERYPOS, placement, rect, 0);
  // The thickness is in design units, bounded by the screen's extent in
  // them, and drawn at the monitor's DPI.
  const int thickness =
      desk.Scale(FDocking->DockedThickness(placement, desk.Unscale(desk.ExtentAcross(placement))));
  if (placement == bpLeft) rect.right = rect.left + thickness;
  if (placement == bpTop) rect.bottom = rect.top + thickness;
  if (placement == bpRight) rect.left = rect.right - thickness;
  if (placement == bpBottom) rect.top = rect.bottom - thickness;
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
  return FAutoHide && DontSlideOnTaskBarWhenAutoHide ? desk.WorkArea : desk.Screen;
}

void TAppBar::SetBarRect(const RECT& rect, bool reframe) {
  TOwnMove own(*this);
  // Should the move take the window to a monitor of another DPI, the
  // rectangle it is given stays its place there (HandleDpiChanged).
  const TScopedValue<const RECT*> applying(FApplyingRect, &rect);
  SetWindowPos(FormHandle(), nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE | (reframe ? SWP_FRAMECHANGED : 0));
}
