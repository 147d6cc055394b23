/*
 * Drives the shell's taskbar and notifications by forwarding to the shared shell service. Each
 * taskbar setter reads the shell's current settings, changes its own fields and hands the whole
 * set back to ChangeTaskbar, so the fields it leaves alone keep their values. Restarting the shell
 * posts WM_SETTINGCHANGE first, when Restart reports a change, and "TaskbarCreated" after it, so
 * bars that register again already see the new work area.
 */
#include "platform/sim/drivers/ShellDriver.h"

#include <stdexcept>

#include "platform/sim/drivers/MonitorDriver.h"
#include "platform/sim/shell32/ShellService.h"

namespace sim {

void SetTaskbar(UINT edge, int thickness) {
  if (edge > ABE_BOTTOM) throw std::invalid_argument("SetTaskbar: edge must be ABE_LEFT..ABE_BOTTOM");
  // A thickness of zero is accepted.
  if (thickness < 0) throw std::invalid_argument("SetTaskbar: thickness must not be negative");
  ShellService& shell = TheShell();
  // Starts from the current settings, so auto-hide and the other fields carry over.
  TaskbarSettings next = shell.TaskbarState();
  next.present = true;
  next.edge = edge;
  next.thickness = thickness;
  shell.ChangeTaskbar(next);
}

void RemoveTaskbar() {
  ShellService& shell = TheShell();
  TaskbarSettings next = shell.TaskbarState();
  next.present = false;
  shell.ChangeTaskbar(next);
}

void SetTaskbarAutoHide(bool on) {
  ShellService& shell = TheShell();
  TaskbarSettings next = shell.TaskbarState();
  next.autoHide = on;
  shell.ChangeTaskbar(next);
}

HWND TaskbarWindow() { return TheShell().TaskbarHandle(); }

void NotifyFullScreenApp(bool open) { TheShell().NotifyAll(ABN_FULLSCREENAPP, open ? TRUE : FALSE); }

void NotifyWindowArrange(bool beginning) { TheShell().NotifyAll(ABN_WINDOWARRANGE, beginning ? TRUE : FALSE); }

void NotifyStateChange() { TheShell().NotifyAll(ABN_STATECHANGE, 0); }

void ScreenChanged() { TheShell().ScreenChanged(); }

void RestartShell() {
  // "TaskbarCreated" is posted on every restart, whether or not a work area changed.
  if (TheShell().Restart()) BroadcastToTopLevelWindows(WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
  BroadcastToTopLevelWindows(RegisterWindowMessage("TaskbarCreated"), 0, 0);
}

std::vector<AppBarCall> AppBarCalls() { return TheShell().calls.Entries(); }

void ClearAppBarCalls() { TheShell().calls.Clear(); }

std::vector<AppBar> RegisteredBars() { return TheShell().bars.Bars(); }

// Without a monitor, the auto-hide slot of the primary is asked for.
HWND AutoHideBar(UINT edge) { return TheShell().bars.AutoHideBar(edge, ShellService::Primary()); }

HWND AutoHideBar(UINT edge, HMONITOR monitor) { return TheShell().bars.AutoHideBar(edge, monitor); }

}  // namespace sim
