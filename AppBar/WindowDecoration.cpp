// The form window's caption, tool-window frame and taskbar button for a
// placement, and its always-on-top setting.
#include "AppBar/AppBar.h"

namespace appbar {

using namespace forms;

bool TAppBar::DragsFullWindows() {
  BOOL full = TRUE;
  if (!SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &full, 0)) return true;
  return full != FALSE;
}

void TAppBar::ApplyPlacementStyles(bool duringDrag, TAppBarPlacement placement) {
  // With outline dragging only the committed placement changes the frame.
  if (duringDrag && !DragsFullWindows()) return;
  if (placement == TAppBarPlacement::bpFloat) {
    if (FTitleBar != TAppBarShowBehavior::sbHideAlways) {
      DWORD style = GetStyle() | WS_SYSMENU;
      if (FrameTakesCaption()) style |= WS_CAPTION;
      SetStyle(style);
    }
    // WS_EX_DLGMODALFRAME stays once docking has added it.
    if (!FrameIsToolWindow()) SetExStyle(GetExStyle() & ~static_cast<DWORD>(WS_EX_TOOLWINDOW));
  } else {
    if (FTitleBar != TAppBarShowBehavior::sbShowAlways) SetStyle(GetStyle() & ~static_cast<DWORD>(WS_CAPTION));
    SetExStyle(GetExStyle() | WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME);
  }
}

bool TAppBar::AlwaysOnTop() const {
  // A full-screen application's demotion is the bar's doing, not the user's.
  if (FFullScreenAppOpen && !Designing()) return FTopMost;
  return GetTopMost();
}

void TAppBar::SetAlwaysOnTop(bool value) {
  if (FFullScreenAppOpen && !Designing()) {
    // Raising the bar now would cover the full-screen application.
    FTopMost = value;
    return;
  }
  TOwnMove own(*this);
  SetTopMost(value);
}

void TAppBar::SetTitleBar(TAppBarShowBehavior value) {
  if (value == FTitleBar) return;
  FTitleBar = value;
  if (Designing()) return;
  const bool showCaption = value == TAppBarShowBehavior::sbShowAlways ||
                           (FPlacement == TAppBarPlacement::bpFloat && value == TAppBarShowBehavior::sbOnFloat);
  DWORD style = GetStyle();
  if (showCaption) {
    style |= WS_SYSMENU;
    if (FrameTakesCaption()) style |= WS_CAPTION;
  } else {
    style &= ~static_cast<DWORD>(WS_CAPTION);
  }
  SetStyle(style);
  TOwnMove own(*this);
  FrameChanged();
}

void TAppBar::UpdateTaskIcon() {
  ShowTaskButton(FTaskIcon == TAppBarShowBehavior::sbShowAlways ||
                 (FTaskIcon == TAppBarShowBehavior::sbOnFloat && FPlacement == TAppBarPlacement::bpFloat));
}

}  // namespace appbar
