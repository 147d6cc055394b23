// The driver of the simulated desktop: what tests and the demo's script runner
// use to set the desktop up, let time pass and look at the windows. Programs
// themselves only use the Win32 API.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Win32.h"
#include "platform/sim/drivers/ControlsDriver.h"
#include "platform/sim/drivers/InputDriver.h"
#include "platform/sim/drivers/MenuDriver.h"
#include "platform/sim/drivers/MonitorDriver.h"
#include "platform/sim/drivers/ProfileDriver.h"
#include "platform/sim/drivers/RegistryDriver.h"
#include "platform/sim/drivers/ShellDriver.h"
#include "platform/sim/drivers/SlideFramesDriver.h"

namespace sim {

// A fresh desktop: no windows or classes but the shell's taskbar (see
// ShellDriver.h), no timers or queued messages; the clock at 0; default
// metrics (1024 x 768 screen).
void ResetDesktop();

void SetScreenSize(int width, int height);
void SetSystemMetric(int index, int value);
void SetDragFullWindows(bool on);
enum class SizingSteps : unsigned char { FromLastRect, FromStart };
// How the size loop builds each WM_SIZING proposal: from the rectangle the
// window's handler returned last time plus the mouse's travel since (as
// Windows does, so a handler's rounding carries into the next step),
// or from the rectangle the loop started with and the cursor alone.
void SetSizingSteps(SizingSteps steps);
// With `on`, SetWindowPos keeps an owned top-level window right above its
// owner, as some other hosts of Win32 programs do, so tests can check a bar
// copes: asked out of the topmost band while its owner lies right below the
// band, it stays in it. Off (the default), as Windows does.
void SetOwnedWindowsStayTopmost(bool on);
void SetDoubleClickTime(UINT milliseconds);

// ---- time
void UseRealClock(bool real);
DWORD Now();
void SetWindowPosCost(DWORD milliseconds);
// Moves the clock without running anything.
void AdvanceClock(DWORD milliseconds);
// Limit on live timers; SetTimer fails past it.
void SetTimerLimit(size_t limit);

// ---- running
// Dispatches queued messages, paint and due timers until nothing is left.
// Returns how many messages were dispatched. Throws when the queue never
// empties (a program that keeps posting to itself).
size_t RunUntilIdle();
// Lets `milliseconds` of simulated time pass, delivering each timer when due
// and running the queue until idle at every step.
void Wait(DWORD milliseconds);
// Called by GetMessage when the queue is empty; returns false when no more
// input will ever come. Without one, GetMessage waits for the program's next
// timer (and fails when it has none): on the simulated clock, which jumps to
// the timer, while a window of the program shows on a monitor; in real time,
// as on Windows, while none does.
void SetIdleHandler(std::function<bool()> handler);
// Sees every message delivered to a window procedure, sent or dispatched.
void SetMessageSpy(std::function<void(HWND, UINT, WPARAM, LPARAM)> spy);

// ---- the session
// A log-off as Windows runs it: every top-level window (message-only ones
// aside) gets WM_QUERYENDSESSION, then WM_ENDSESSION, both with lParam
// ENDSESSION_LOGOFF. WM_ENDSESSION carries FALSE with `cancel` or when a
// window answered FALSE, and everything goes on. Otherwise it carries TRUE
// and then the program ends as Windows ends it: its windows, its thread's
// timers and queued messages are gone without another message; the shell's
// own windows stay. Returns whether the session ended.
bool LogOff(bool cancel);

// ---- inspection
// Visible and hidden top-level windows, top of the z-order first.
std::vector<HWND> TopLevelWindows();
// Every window that exists (top-level, child and message-only) and every live
// timer, so a test can show that a program gave back all it made.
size_t WindowCount();
size_t TimerCount();
std::string ClassOf(HWND hwnd);
std::string TextOf(HWND hwnd);
// Texts of the message boxes shown so far, oldest first.
const std::vector<std::string>& MessageBoxes();

}  // namespace sim
