// Puts the form where its placement says and has the shell reserve, or stop
// reserving, the matching strip of the screen.
#include "AppBar/AppBar.h"
#include "platform/forms/Exceptions.h"

namespace {
bool IsPlacementValue(TAppBarPlacement placement) { return placement <= bpFloat || placement == kNoPlacement; }

void CheckPlacementValue(TAppBarPlacement placement) {
  // Anything else would dock the form over the whole screen.
  if (!IsPlacementValue(placement))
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
  // Whatever comes next, the edge is let go first, so re-applying an
  // auto-hide placement never finds the edge taken by this bar itself.
  const TAppBarPlacement heldEdge = GetAutoHideEdge();
  if (heldEdge != kNoPlacement) AppBarMessage3(ABM_SETAUTOHIDEBAR, heldEdge, 0);

  if (FPlacement != newPlacement) {
    LastDockingPlace = FPlacement;
    if (OnDocking) {
      OnDocking(this, newPlacement);
      CheckPlacementValue(newPlacement);
    }
  }
  FPlacement = newPlacement;
  if (OnDocked) OnDocked(this, newPlacement);
  if (Designing()) return;

  ApplyPlacementStyles(false, FPlacement);
  if (FPlacement == bpFloat) {
    // Still registered, but reserving nothing.
    RECT none{};
    AppBarMessage4(ABM_SETPOS, bpFloat, none, 0);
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
  rect.left = GetLeftLimit();
  rect.top = GetTopLimit();
  rect.right = GetRightLimit();
  rect.bottom = GetBottomLimit();
  if (!FAutoHide) AppBarMessage4(ABM_QUERYPOS, placement, rect, 0);
  // The minimum goes last, so it wins over a smaller maximum.
  int width = FDocking->Width();
  if (width > FDocking->MaxWidth) width = FDocking->MaxWidth;
  if (width < FDocking->MinWidth) width = FDocking->MinWidth;
  int height = FDocking->Height();
  if (height > FDocking->MaxHeight) height = FDocking->MaxHeight;
  if (height < FDocking->MinHeight) height = FDocking->MinHeight;
  switch (placement) {
    case bpLeft:
      rect.right = rect.left + width;
      break;
    case bpTop:
      rect.bottom = rect.top + height;
      break;
    case bpRight:
      rect.left = rect.right - width;
      break;
    case bpBottom:
      rect.top = rect.bottom - height;
      break;
    default:
      break;
  }
}

namespace {
// The work area bounds only an auto-hide bar that keeps off the taskbar.
bool DocksInWorkArea(bool autoHide, bool dontSlideOnTaskBar) { return autoHide && dontSlideOnTaskBar; }

RECT CurrentWorkArea() {
  RECT area{};
  GetWorkArea(area);
  return area;
}
}  // namespace

int TAppBar::GetLeftLimit() const {
  return DocksInWorkArea(FAutoHide, DontSlideOnTaskBarWhenAutoHide) ? CurrentWorkArea().left : 0;
}

int TAppBar::GetTopLimit() const {
  return DocksInWorkArea(FAutoHide, DontSlideOnTaskBarWhenAutoHide) ? CurrentWorkArea().top : 0;
}

int TAppBar::GetRightLimit() const {
  return DocksInWorkArea(FAutoHide, DontSlideOnTaskBarWhenAutoHide) ? CurrentWorkArea().right
                                                                    : GetSystemMetrics(SM_CXSCREEN);
}

int TAppBar::GetBottomLimit() const {
  return DocksInWorkArea(FAutoHide, DontSlideOnTaskBarWhenAutoHide) ? CurrentWorkArea().bottom
                                                                    : GetSystemMetrics(SM_CYSCREEN);
}

void TAppBar::SetBarRect(const RECT& rect) {
  SetWindowPos(FormHandle(), nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}
