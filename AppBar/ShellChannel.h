/// @class appbar::TAppBarShellChannel
/// The bar's conversation with the shell's appbar service: registration, the
/// strip it reserves, and the auto-hide slots it claims. Every exchange goes
/// through AppBarMessage, one APPBARDATA for the bar's window.
#pragma once

#include <functional>

#include "AppBar/AppBarDesk.h"
#include "AppBar/AppBarTypes.h"
#include "platform/Win32.h"

namespace appbar {

class TAppBarShellChannel {
 public:
  /// `window` names the bar's window at each call. While `quiet` holds (a form
  /// being designed or read is no bar yet) nothing reaches the shell and every
  /// call answers 1, which callers take for "done".
  TAppBarShellChannel(std::function<HWND()> window, std::function<bool()> quiet)
      : FWindow(std::move(window)), FQuiet(std::move(quiet)) {}

  /// One exchange. `rect`, when given, goes to the shell and comes back with
  /// its answer. An edge outside ABE_LEFT..ABE_BOTTOM (bpFloat) names none.
  UINT_PTR AppBarMessage(DWORD msg, TAppBarPlacement edge = TAppBarPlacement::bpFloat, LPARAM lParam = 0,
                         RECT* rect = nullptr) const;

  // ---- registration
  /// Whether the bar counts as registered with the shell.
  bool Registered() const noexcept { return FRegistered; }
  /// Counts the bar registered whatever the shell answers.
  void RegisterAppBar();
  /// Leaves the shell, when registered.
  void UnregisterAppBar();
  /// The shell started again and forgot every bar: a registered one registers
  /// anew, with no slot held; false for one that left on purpose.
  bool RegisterAgain();

  // ---- position; the shell's answers go back unexamined
  /// The room the shell grants a strip on `edge`: rect comes back cut.
  UINT_PTR QueryPos(TAppBarPlacement edge, RECT& rect) const { return AppBarMessage(ABM_QUERYPOS, edge, 0, &rect); }
  /// Reserves rect, which comes back as the strip granted.
  UINT_PTR SetPos(TAppBarPlacement edge, RECT& rect) const { return AppBarMessage(ABM_SETPOS, edge, 0, &rect); }
  /// Keeps the bar registered but gives its strip of the screen back.
  void ReleaseStrip() const;
  /// Tells the shell the bar's window was activated.
  UINT_PTR Activate() const { return AppBarMessage(ABM_ACTIVATE); }
  /// Tells the shell the bar's window moved or sized.
  UINT_PTR WindowPosChanged() const { return AppBarMessage(ABM_WINDOWPOSCHANGED); }

  // ---- auto-hide slots, one an edge of each monitor
  /// The first edge (left, top, right, bottom) whose auto-hide bar this one is,
  /// asked on the monitor of the last claim, else on `current`; kNoPlacement.
  TAppBarPlacement GetAutoHideEdge(const TAppBarDesk& current) const;
  /// Claims or lets go of the slot of `edge` on the monitor of `desk`; false
  /// when the shell refuses the claim.
  bool SetAutoHideSlot(const TAppBarDesk& desk, TAppBarPlacement edge, bool claim);
  /// Lets go of the slot this bar holds, if any, where it was claimed.
  void ReleaseAutoHideSlot(const TAppBarDesk& current);

 private:
  /// `plain` on the primary monitor, `perMonitor` (its EX form) elsewhere.
  UINT_PTR AutoHideSlotMessage(const TAppBarDesk& desk, DWORD plain, DWORD perMonitor, TAppBarPlacement edge,
                               LPARAM lParam) const;

  std::function<HWND()> FWindow;
  std::function<bool()> FQuiet;
  bool FRegistered = false;
  HMONITOR FAutoHideMonitor = nullptr;  ///< where a slot was last claimed
};

}  // namespace appbar
