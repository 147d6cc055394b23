// The bar coming to another DPI: its window moved to a monitor of another
// DPI, or its monitor's DPI changed. Its sizes are design units, so a docked
// bar keeps its edge at the thickness the new DPI gives, and a floating one
// takes the rectangle the system suggests, as the form scales its controls.
#include <algorithm>

#include "AppBar/AppBar.h"

namespace appbar {

using namespace forms;

void TAppBar::SuggestDpiRect(UINT dpi, RECT& suggested) {
  if (FApplyingRect != nullptr) {
    // The placement being applied decides where the window goes.
    suggested = *FApplyingRect;
    return;
  }
  const TAppBarPlacement placement = GetPlacement();
  if (placement == TAppBarPlacement::bpFloat) {
    // The monitor that gives the window this DPI: the one it is on before it
    // takes the suggestion, which may lie mostly on another.
    RECT window{};
    GetWindowRect(FormHandle(), &window);
    TAppBarDesk desk = TAppBarDesk::OfRect(window);
    if (desk.Dpi != dpi) desk = TAppBarDesk::OfRect(suggested);
    if (!desk.Exists() || desk.Dpi != dpi) return;
    if (FDragPlacement == TAppBarPlacement::bpFloat) {
      // Carried across monitors, the form goes on at its floating size at the
      // new DPI. Scaled from the window instead, a cut the system made on the
      // way (to the tracking size) would stay with it, and grow with every
      // monitor it passes.
      const SIZE size = FloatSizeAt(dpi);
      suggested.right = suggested.left + size.cx;
      suggested.bottom = suggested.top + size.cy;
      // Within the floating limits at the new DPI, as the system's tracking
      // sizes would make it anyway.
      suggested = BoundFloatRect(desk, suggested);
      // At that size it may lie mostly on the monitor it came from, which
      // would take it back to the DPI it had, and so on: it is nudged onto
      // the monitor that gives it this DPI, no further than needed and never
      // from under the cursor.
      POINT cursor{};
      GetCursorPos(&cursor);
      if (TAppBarDesk::OfRect(suggested).Monitor != desk.Monitor) {
        for (const bool down : {false, true}) {
          RECT nudged = suggested;
          if (desk.NudgeOnto(nudged, cursor, down)) {
            suggested = nudged;
            break;
          }
        }
      }
      // Scaled about the cursor near the screen's border, it may show too
      // little of itself there.
      KeepInReach(cursor, suggested);
      return;
    }
    // Scaled up, it may be larger than its monitor lets a floating bar be, or
    // lie mostly on another monitor. A drag goes on at the size it has, and is
    // cut where it is dropped. Only the monitor that gives it this DPI cuts
    // it: cut to another, it would be scaled once more.
    if (FDragPlacement != kNoPlacement) return;
    // The floating limits at the new DPI may make it larger: the system's
    // tracking sizes would, wherever that left it.
    suggested = BoundFloatRect(desk, suggested);
    if (!desk.Holds(suggested) || TAppBarDesk::OfRect(suggested).Monitor != desk.Monitor)
      suggested = desk.Fit(suggested);
    return;
  }
  if (FDragPlacement != kNoPlacement) {
    // The move loop puts the window where its last step docked it.
    suggested = FDragRect;
    return;
  }
  RECT strip{};
  CalcDockRect(placement, strip);
  CalcAutoHideRect(FShown, strip);
  suggested = strip;
}

void TAppBar::AfterDpiChanged() {
  // A placement being applied or a move loop finishes the work itself; a
  // loop dragging the floating form drops it at the size it has now.
  if (FApplyingRect == nullptr && FDragPlacement == TAppBarPlacement::bpFloat) GetWindowRect(FormHandle(), &FDragRect);
  if (FApplyingRect != nullptr || FDragPlacement != kNoPlacement) return;
  if (GetPlacement() == TAppBarPlacement::bpFloat) {
    TakeFloatRect();
    FMonitor = MonitorFromRect(&FFloatRect, MONITOR_DEFAULTTONEAREST);
    return;
  }
  if (FShell.Registered()) RefreshPlacement();
}

SIZE TAppBar::FloatSizeAt(UINT dpi) const {
  const int width = FFloatRect.right - FFloatRect.left;
  const int height = FFloatRect.bottom - FFloatRect.top;
  return SIZE{MulDiv(width, static_cast<int>(dpi), static_cast<int>(FFloatDpi)),
              MulDiv(height, static_cast<int>(dpi), static_cast<int>(FFloatDpi))};
}

void TAppBar::FitFloatRect(bool intoWorkArea) {
  const TAppBarDesk desk = TAppBarDesk::OfRect(FFloatRect);
  if (!desk.Exists()) return;
  if (desk.Dpi != FFloatDpi) {
    const SIZE size = FloatSizeOn(desk);
    // Scaled about the top left corner of its part on the monitor, as the
    // system scales a window there: one partly off keeps as much of itself on.
    const LONG width = std::max<LONG>(FFloatRect.right - FFloatRect.left, 1);
    const LONG height = std::max<LONG>(FFloatRect.bottom - FFloatRect.top, 1);
    RECT shown{};
    if (IntersectRect(&shown, &FFloatRect, &desk.Screen)) {
      FFloatRect.left = shown.left - MulDiv(shown.left - FFloatRect.left, size.cx, width);
      FFloatRect.top = shown.top - MulDiv(shown.top - FFloatRect.top, size.cy, height);
    }
    FFloatRect.right = FFloatRect.left + size.cx;
    FFloatRect.bottom = FFloatRect.top + size.cy;
    FFloatDpi = desk.Dpi;
    // Scaled, it may lie mostly on a neighbour of another DPI, which would
    // draw it at another size again: it moves wholly onto its own monitor.
    if (TAppBarDesk::OfRect(FFloatRect).Monitor != desk.Monitor) FFloatRect = desk.FitOnto(FFloatRect);
  }
  if (intoWorkArea && !TAppBarDesk::InSomeWorkArea(FFloatRect)) FFloatRect = desk.Fit(FFloatRect);
}

void TAppBar::TakeFloatRect() {
  GetWindowRect(FormHandle(), &FFloatRect);
  FFloatDpi = GetDpiForWindow(FormHandle());
}

}  // namespace appbar
