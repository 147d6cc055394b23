// The shell's list of application desktop toolbars: who is registered, in
// which order, which strip each holds, which window is the auto-hide bar of
// each edge, and the rule that keeps a new strip off the strips of earlier bars.
// Plain data: nothing here talks to the window manager.
#pragma once

#include <functional>
#include <vector>

#include "platform/Win32.h"
#include "platform/sim/drivers/AppBarRecords.h"

namespace sim {

constexpr UINT kEdgeCount = 4;

class AppBarList {
 public:
  // Adds a bar at the end of the registration order, or ahead of every other
  // bar (the shell's own taskbar). False when the window is already registered.
  bool Register(HWND hwnd, UINT callbackMessage, bool ahead = false);
  // Forgets the registration, the strip and every auto-hide edge of the
  // window. False when it held none of them.
  bool Drop(HWND hwnd);
  void Clear();

  const AppBar* Find(HWND hwnd) const;
  bool IsRegistered(HWND hwnd) const { return Find(hwnd) != nullptr; }
  const std::vector<AppBar>& Bars() const { return bars_; }

  // The proposed rectangle reduced so that it overlaps no strip of a bar
  // registered before `hwnd` (of every bar, for a window that is not one)
  // among the strips `counts` accepts (those on the same monitor).
  // An edge outside ABE_LEFT..ABE_BOTTOM or an empty rectangle comes back as it
  // went in.
  RECT Adjust(HWND hwnd, UINT edge, RECT proposed, const std::function<bool(const RECT& strip)>& counts) const;
  // Records the strip a registered bar was granted; an invalid edge or an
  // empty rectangle leaves it holding none. False for an unregistered window.
  bool SetPosition(HWND hwnd, UINT edge, RECT granted);

  // One auto-hide bar per edge of each monitor. First come, first served: a
  // claim fails while another window holds the edge; a release succeeds only
  // for the holder.
  bool ClaimAutoHide(HWND hwnd, UINT edge, HMONITOR monitor);
  bool ReleaseAutoHide(HWND hwnd, UINT edge, HMONITOR monitor);
  HWND AutoHideBar(UINT edge, HMONITOR monitor) const;
  bool IsAutoHideBar(HWND hwnd) const;
  // Every window holding an auto-hide edge, in the order they claimed.
  std::vector<HWND> AutoHideBars() const;
  // A monitor went away: forgets the auto-hide edges on it. False when there were none.
  bool DropAutoHideOn(HMONITOR monitor);
  // Takes the strip away from a bar, which stays registered.
  void Unposition(HWND hwnd) { SetPosition(hwnd, kEdgeCount, RECT{}); }

  // The strips that reserve screen space, in registration order: positioned
  // bars that are not auto-hide bars.
  std::vector<ReservedStrip> ReservedStrips() const;

 private:
  AppBar* FindMutable(HWND hwnd);
  // Auto-hide bars sit over other windows and keep no space for themselves.
  bool Reserves(const AppBar& bar) const;

  struct AutoHideEdge {
    HMONITOR monitor = nullptr;
    UINT edge = 0;
    HWND hwnd = nullptr;
  };

  std::vector<AppBar> bars_;
  std::vector<AutoHideEdge> autoHide_;
};

}  // namespace sim
