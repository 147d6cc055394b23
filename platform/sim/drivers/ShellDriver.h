// Driving and inspecting the shell's appbar service of the simulated desktop,
// for tests and the demo's script runner. Programs talk to the shell only
// through SHAppBarMessage.
//
// What the shell does, in short:
// - A fresh desktop has the taskbar: a bar registered ahead of every other, on
//   the bottom edge, 30 pixels thick, always on top, not auto-hidden.
// - ABM_QUERYPOS and ABM_SETPOS cut the proposed rectangle back so that it
//   overlaps no strip of a bar registered earlier (for a window that is no bar:
//   of any bar) on the monitor the rectangle lies on, from the side of that
//   bar's edge. An empty rectangle reserves nothing (ABM_SETPOS with one frees
//   the bar's strip); ABM_SETPOS with an edge outside ABE_LEFT..ABE_BOTTOM
//   changes nothing, the bar keeping its strip. Auto-hide bars reserve nothing.
// - Each monitor's work area is the monitor less the strips reserved on it;
//   SPI_GETWORKAREA answers the primary's (MonitorDriver.h has the monitors).
// - One auto-hide bar per edge of each monitor: ABM_SETAUTOHIDEBAREX and
//   ABM_GETAUTOHIDEBAREX act on the monitor of the rectangle passed, the
//   plain messages on the primary.
// - ABN_POSCHANGED goes to the other bars when the reserved strips change, when
//   a bar is removed or its window destroyed, and to every bar when the taskbar
//   moves, appears, goes or changes auto-hide, and when the screen changes.
//   ABN_STATECHANGE follows a change of the taskbar's auto-hide or always-on-top
//   state; ABN_FULLSCREENAPP a window covering the screen becoming or ceasing to
//   be the foreground window. The shell's own taskbar gets none of them.
// - Calls answer 0 for a null APPBARDATA, a cbSize other than the build's
//   sizeof(APPBARDATA), an unknown message, and a hWnd that is no window
//   (ABM_GETSTATE, ABM_GETTASKBARPOS and ABM_GETAUTOHIDEBAR need none);
//   ABM_NEW for a registered window; ABM_REMOVE, ABM_SETPOS, ABM_ACTIVATE and
//   ABM_WINDOWPOSCHANGED for a window that is neither registered nor an
//   auto-hide bar (ABM_SETPOS: not registered); a refused auto-hide claim or
//   a release by a window that does not hold the edge; ABM_GETSTATE,
//   ABM_GETTASKBARPOS and ABM_SETSTATE while there is no taskbar.
#pragma once

#include <string>
#include <vector>

#include "platform/Win32.h"
#include "platform/sim/drivers/AppBarRecords.h"

namespace sim {

// ---- the taskbar
// Puts the taskbar on `edge` (ABE_LEFT..ABE_BOTTOM), `thickness` pixels
// across, making it again if it was removed (registered ahead of every bar).
// Throws std::invalid_argument for an edge out of range or a negative thickness.
void SetTaskbar(UINT edge, int thickness);
// Takes the taskbar and its window away; the screen is all for the other bars.
void RemoveTaskbar();
// An auto-hidden taskbar reserves nothing, sits beyond its edge but for a
// 2-pixel sliver, and is the auto-hide bar of its edge unless another window
// claimed that edge first (it takes the edge when that window lets go).
void SetTaskbarAutoHide(bool on);
// The taskbar's window, or null when there is none.
HWND TaskbarWindow();

// ---- notifications the shell sends on its own (posted to every registered bar)
// ABN_FULLSCREENAPP with lParam TRUE (open) or FALSE (close), as if another
// program's full-screen window came or went. The shell's own watch of the
// foreground window carries on undisturbed.
void NotifyFullScreenApp(bool open);
// ABN_WINDOWARRANGE with lParam TRUE before the windows are arranged, FALSE after.
void NotifyWindowArrange(bool beginning);
// ABN_STATECHANGE, as if the user changed the taskbar's options.
void NotifyStateChange();

// ---- the shell's process
// The shell ends and starts again: its taskbar window goes, every registration
// and auto-hide edge is forgotten, a new taskbar with the same settings comes
// up; WM_SETTINGCHANGE with SPI_SETWORKAREA goes to the top-level windows if a
// work area changed, then the registered message "TaskbarCreated".
void RestartShell();

// ---- other programs' bars
// A bar of another program, titled `title`, on `edge` of `monitor`, `thickness`
// pixels across. It registers and places itself as a careful appbar does
// (ABM_QUERYPOS, ABM_SETPOS, the window moved there) and does so again on
// ABN_POSCHANGED and "TaskbarCreated". Throws std::invalid_argument for an
// edge out of range, a thickness under 1 or a handle that is no monitor.
HWND AddOtherProgramBar(const std::string& title, UINT edge, int thickness, HMONITOR monitor);
// The program closes its bar (ABM_REMOVE, then its window goes). Throws
// std::invalid_argument for a window that is no such bar.
void RemoveOtherProgramBar(HWND bar);

// ---- the screen
// Recomputes the taskbar's place and the work area for the screen size in
// force and tells every bar. SetScreenSize calls it.
void ScreenChanged();

// ---- inspection
struct AppBarCall {
  DWORD message = 0;
  bool hadData = false;   // false when the APPBARDATA pointer was null
  APPBARDATA passed{};    // as the caller filled it in; only cbSize when that was wrong
  APPBARDATA returned{};  // as the caller got it back
  UINT_PTR result = 0;
};
// Every SHAppBarMessage call since the desktop was reset or the record
// cleared, in the order they were made (a call made while another was being
// answered comes after it). The oldest go once there are more than 100000.
std::vector<AppBarCall> AppBarCalls();
void ClearAppBarCalls();

// The registered bars in registration order (the taskbar first when present).
std::vector<AppBar> RegisteredBars();
// The window holding the auto-hide slot of an edge of the primary monitor, or
// of `monitor`, or null.
HWND AutoHideBar(UINT edge);
HWND AutoHideBar(UINT edge, HMONITOR monitor);
// The windows that have a button on the taskbar, oldest window first: visible
// top-level windows with WS_EX_APPWINDOW, or unowned and without
// WS_EX_TOOLWINDOW and WS_EX_NOACTIVATE.
std::vector<HWND> TaskbarButtons();

}  // namespace sim
