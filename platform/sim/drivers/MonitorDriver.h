// Driving the displays of the simulated desktop, for tests and the demo's
// script runner. Programs see the monitors through EnumDisplayMonitors,
// MonitorFromPoint/Rect/Window, GetMonitorInfo and the virtual-screen metrics.
//
// The primary monitor is always there, at 0,0, as large as SM_CXSCREEN x
// SM_CYSCREEN (SetScreenSize changes it) and holding the taskbar. Others lie
// anywhere in virtual-screen coordinates, left of or above the primary too.
// Monitors carry the numbers of their devices, \\.\DISPLAY1 for the primary;
// a monitor attached takes the lowest number free, so one detached and
// attached again comes back under its old name, as on Windows, where the
// name belongs to the output the monitor is plugged into.
//
// Every change of the displays, SetScreenSize's too, is a display change:
// - the shell drops its strips and auto-hide edges on a monitor that goes
//   (the windows there stay where they are, as on Windows);
// - each top-level window gets WM_DISPLAYCHANGE (wParam 32 bits per pixel,
//   lParam the primary's width and height), then WM_SETTINGCHANGE with
//   SPI_SETWORKAREA if a work area changed;
// - ABN_POSCHANGED goes to every bar when the primary changed, else to the bars
//   whose strip lay on a monitor that went or changed.
// The messages come through the queue, as those of another process do.
//
// Each monitor has a DPI, 96 unless said otherwise. A top-level window that
// comes to lie mostly on a monitor of another DPI, by moving, by a display
// change or by its monitor's DPI changing, is sent WM_GETDPISCALEDSIZE and
// WM_DPICHANGED at once, as a per-monitor aware program is on Windows.
#pragma once

#include <vector>

#include "platform/Win32.h"

namespace sim {

// The DPIs a monitor may have, from half the classic 96 to five times it.
constexpr UINT kMinMonitorDpi = 48;
constexpr UINT kMaxMonitorDpi = 480;

// Attaches a monitor and returns it. Throws std::invalid_argument for an empty
// rectangle or one that overlaps another monitor.
HMONITOR AddMonitor(const RECT& rect, UINT dpi = USER_DEFAULT_SCREEN_DPI);
// Changes a monitor's DPI while programs run. Throws std::invalid_argument for
// a handle that is no monitor or a DPI outside kMinMonitorDpi..kMaxMonitorDpi.
void SetMonitorDpi(HMONITOR monitor, UINT dpi);
UINT MonitorDpi(HMONITOR monitor);
// Detaches a monitor. Throws std::invalid_argument for the primary or a
// handle that is no monitor.
void RemoveMonitor(HMONITOR monitor);
// The monitors in the order they were attached, the primary first.
std::vector<HMONITOR> DisplayMonitors();
// A monitor's device number (2 for \\.\DISPLAY2), or 0 for no monitor; and back.
int MonitorNumber(HMONITOR monitor);
HMONITOR MonitorByNumber(int number);

// Posts a message to every top-level window, as a broadcast from another
// process reaches a program.
void BroadcastToTopLevelWindows(UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace sim
