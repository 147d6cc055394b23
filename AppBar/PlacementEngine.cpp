// Puts the form where its placement says and has the shell reserve, or stop
// reserving, the matching strip of the screen.
#include <algorithm>

#include "AppBar/AppBar.h"
#include "platform/forms/Exceptions.h"

namespace {
void CheckPlacementValue(TAppBarPlacement placement) {
  // Anything else would dock the form over the whole screen.
  if (!IsPlacementOrdinal(placement))
    throw EPropertyError("%d is no placement of an appbar", {static_cast<int>(placement)});
}
}  // namespace

void GetWorkArea(RECT& rect) { SystemParametersInfo(SPI_GETWORKAREA, 0, &rect, 0); }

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
  if (heldEdge != kNoPlacement) AppBarMessage3(ABM_SETAUTOHIDEBAR, heldEdge, 0);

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
  } else if (FPlacement == kNoPlacement) {
    UnregisterAppBar();
  } else {
    if (FAutoHide && AppBarMessage3(ABM_SETAUTOHIDEBAR, GetPlacement(), 1) == 0) {
      // Another bar holds the edge: dock as an ordinary bar. The timer keeps
      // running; its ticks find auto-hide inactive.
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
  rect = GetDockBounds();
  if (!FAutoHide) AppBarMessage4(ABM_QUERYPOS, placement, rect, 0);
  const int thickness = FDocking->DockedThickness(placement, ScreenExtentAcross(placement));
  if (placement == bpLeft) rect.right = rect.left + thickness;
  if (placement == bpTop) rect.bottom = rect.top + thickness;
  if (placement == bpRight) rect.left = rect.right - thickness;
  if (placement == bpBottom) rect.top = rect.bottom - thickness;
}

int TAppBar::ScreenExtentAcross(TAppBarPlacement edge) {
  return GetSystemMetrics(edge == bpLeft || edge == bpRight ? SM_CXSCREEN : SM_CYSCREEN);
}

RECT TAppBar::GetDockBounds() const {
  if (FAutoHide && DontSlideOnTaskBarWhenAutoHide) {
    RECT area{};
    GetWorkArea(area);
    return area;
  }
  return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void TAppBar::SetBarRect(const RECT& rect) {
  TOwnMove own(*this);
  SetWindowPos(FormHandle(), nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}
