/// @struct appbar::TAppBarDesk
/// The desk a bar is on: one monitor of the desktop, its rectangle, the part
/// of it the shell's bars leave free and its DPI. The component asks every
/// question about screens here, so a bar works the same on any monitor. Its
/// sizes are design units, pixels at 96 DPI; Scale and Unscale turn them into
/// the monitor's pixels and back.
#pragma once

#include <string>
#include <string_view>

#include "AppBar/AppBarTypes.h"
#include "platform/Win32.h"

namespace appbar {

struct TAppBarDesk {
  HMONITOR Monitor = nullptr;          ///< null: no such monitor (any more)
  RECT Screen{};                       ///< the monitor's rectangle, in virtual-screen coordinates
  RECT WorkArea{};                     ///< what the shell's bars leave of it
  std::string Device;                  ///< the monitor's device name, as `\\.\DISPLAY2`
  bool Primary = false;                ///< the primary monitor
  UINT Dpi = USER_DEFAULT_SCREEN_DPI;  ///< the monitor's DPI

  /// The desk of a monitor; Monitor null when it is gone.
  static TAppBarDesk Of(HMONITOR monitor);
  /// The monitor a window is on, or the nearest one.
  static TAppBarDesk OfWindow(HWND window);
  /// The monitor under a point, or the nearest one.
  static TAppBarDesk AtPoint(POINT point);
  /// The monitor sharing most of a rectangle, or the nearest one.
  static TAppBarDesk OfRect(const RECT& rect);
  /// The primary monitor.
  static TAppBarDesk PrimaryDesk();
  /// The monitor with this device name; the primary when none has it.
  static TAppBarDesk Named(std::string_view device);

  /// Whether the monitor is there.
  bool Exists() const noexcept { return Monitor != nullptr; }
  /// Where windows may go: the work area; where the shell's bars leave too
  /// little of it for the smallest window, the monitor less the taskbar, as
  /// the other programs' bars there are windows like any other.
  RECT Usable() const;
  /// The monitor less the taskbar's strip, where the taskbar is on it.
  RECT LessTaskbar() const;
  /// Whether another monitor adjoins this one along `edge`, so that a bar hidden
  /// beyond that edge would show on the neighbour.
  /// With `reach`: whether another monitor lies within that many pixels beyond
  /// the edge, where a hidden bar that thick would show on it.
  bool SharesEdge(TAppBarPlacement edge, int reach = 1) const;
  /// The monitor's width for a left or right edge, its height for top or
  /// bottom: what a docked bar's thickness is bounded by.
  int ExtentAcross(TAppBarPlacement edge) const noexcept;
  /// `rect` moved, keeping its size, wholly into the work area, as Windows
  /// restores a window; cut to the work area where it is larger (Usable).
  RECT Fit(const RECT& rect) const;
  /// The same within the monitor less the taskbar: where no bar's strip, the
  /// bar's own included, makes it smaller.
  RECT FitOnto(const RECT& rect) const;
  /// `rect` moved, keeping its size, wholly into `area`; cut to it where it is larger.
  static RECT FitInto(const RECT& rect, const RECT& area);
  /// Moves `rect`, keeping its size, as far onto the monitor as keeps `point`
  /// on it: across, and with `down` also up or down. True when it then lies
  /// mostly on this monitor, so that the monitor's DPI is the one it takes.
  bool SlideOnto(RECT& rect, POINT point, bool down) const;
  /// The same, but no further than puts it mostly on this monitor.
  bool NudgeOnto(RECT& rect, POINT point, bool down) const;
  /// Whether `rect`'s size fits in the monitor less the taskbar: other
  /// programs' bars coming and going make no floating window smaller.
  bool Holds(const RECT& rect) const;
  /// `rect` with each side brought onto the monitor.
  RECT Clamp(const RECT& rect) const;
  /// Whether `rect` lies wholly where windows may go on some monitor (Usable).
  static bool InSomeWorkArea(const RECT& rect);
  /// Whether some monitor shows `reach` design units of `rect` across and down
  /// (all of it, where it is smaller): enough for the mouse to take it.
  static bool ShowsOnSomeMonitor(const RECT& rect, int reach);

  /// Design units in this monitor's pixels, and back.
  ///@{
  int Scale(int designUnits) const noexcept;
  int Unscale(int pixels) const noexcept;
  ///@}
  /// A system metric as this monitor's DPI draws it.
  int Metric(int index) const;
};

}  // namespace appbar
