/*
 * Carries out the driver calls on the one desktop that TheDesktop() returns. The setters write its
 * fields. RunUntilIdle and Wait pump messages through the same PeekMessage and DispatchMessage
 * that programs use. LogOff delivers the session messages and may then end the program with
 * EndProgram. The inspection calls read the desktop's tables and give empty results for unknown
 * handles.
 */
#include "platform/sim/drivers/Driver.h"

#include <stdexcept>

#include "platform/sim/core/Desktop.h"
#include "platform/sim/drivers/ShellDriver.h"

namespace sim {

namespace {
// More than this in one run means the program never goes idle.
constexpr size_t kMaxMessagesPerRun = 200000;

// The lParam of the session messages when the user logs off.
constexpr LPARAM kEndSessionLogOff = static_cast<LPARAM>(0x80000000u);

// The program ends: everything of it goes at once, as the process does.
void EndProgram() {
  Desktop& d = TheDesktop();
  const HWND shell = TaskbarWindow();
  // The handles are gathered first and discarded after the loop, so the window table is not
  // changed while it is being walked.
  std::vector<HWND> program;
  for (const auto& [key, w] : d.windows) {
    if (!w->parent && w->handle != shell) program.push_back(w->handle);
  }
  for (HWND hwnd : program) DiscardWindow(hwnd);
  // What is left in the queue and the timers without a window were the program's thread's.
  std::erase_if(d.posted, [](const QueuedMessage& q) { return q.msg.hwnd == nullptr; });
  std::erase_if(d.timers, [](const Timer& t) { return t.hwnd == nullptr; });
  // A quit the program posted goes with it.
  d.quitPosted = false;
}
}  // namespace

void ResetDesktop() { TheDesktop().Reset(); }

void SetScreenSize(int width, int height) {
  Desktop& d = TheDesktop();
  // Both dimensions change inside one ChangeDisplays call.
  ChangeDisplays([&] {
    d.metrics[SM_CXSCREEN] = width;
    d.metrics[SM_CYSCREEN] = height;
  });
}

void SetSystemMetric(int index, int value) {
  Desktop& d = TheDesktop();
  // Only the screen dimensions go through ChangeDisplays; any other metric is a plain write.
  if (index == SM_CXSCREEN || index == SM_CYSCREEN)
    ChangeDisplays([&] { d.metrics[index] = value; });
  else
    d.metrics[index] = value;
}

void SetDragFullWindows(bool on) { TheDesktop().dragFullWindows = on; }

void SetSizingSteps(SizingSteps steps) { TheDesktop().sizingSteps = steps; }

void SetOwnedWindowsStayTopmost(bool on) { TheDesktop().ownedStayTopmost = on; }

void SetDoubleClickTime(UINT milliseconds) { TheDesktop().doubleClickTime = milliseconds; }

void UseRealClock(bool real) { TheDesktop().realClock = real; }

void SetWindowPosCost(DWORD milliseconds) { TheDesktop().setWindowPosCost = milliseconds; }

void AdvanceClock(DWORD milliseconds) { TheDesktop().Advance(milliseconds); }

void SetTimerLimit(size_t limit) { TheDesktop().timerLimit = limit; }

size_t RunUntilIdle() {
  size_t count = 0;
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Leave the quit for the program's own loop to see.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    // The count is checked after each dispatch, so the throw comes on message kMaxMessagesPerRun +
    // 1.
    if (++count > kMaxMessagesPerRun) throw std::runtime_error("simulated desktop: the message queue never empties");
  }
  return count;
}

void Wait(DWORD milliseconds) {
  Desktop& d = TheDesktop();
  // Times are DWORDs that can wrap, so they are compared by the sign of their difference. With end
  // at 0x10 after a wrap and a timer due at 0xFFFFFFF8, due - end is negative as a LONG, so that
  // timer still runs.
  DWORD end = Now() + milliseconds;
  RunUntilIdle();
  for (;;) {
    bool any = false;
    DWORD due = NextTimerDue(any);
    if (!any || static_cast<LONG>(due - end) > 0) break;
    // The clock jumps forward to the timer but never back when the timer is already overdue;
    // idleClockReads is zeroed before each run.
    if (static_cast<LONG>(due - Now()) > 0) d.simulatedNow = due;
    d.idleClockReads = 0;
    RunUntilIdle();
  }
  // The time that timers did not use is spent here, and then the queue runs once more.
  if (static_cast<LONG>(end - Now()) > 0) d.simulatedNow = end;
  RunUntilIdle();
}

bool LogOff(bool cancel) {
  bool agreed = true;
  for (HWND hwnd : TopLevelWindows()) {
    // Every window is asked, even after one refuses. IsWindow skips windows that an earlier
    // handler destroyed.
    if (IsWindow(hwnd) && Deliver(hwnd, WM_QUERYENDSESSION, 0, kEndSessionLogOff) == FALSE) agreed = false;
  }
  const bool ends = agreed && !cancel;
  // The list is taken again, so this pass sees the windows as they are after the query pass.
  for (HWND hwnd : TopLevelWindows()) {
    if (IsWindow(hwnd)) Deliver(hwnd, WM_ENDSESSION, ends ? TRUE : FALSE, kEndSessionLogOff);
  }
  if (ends) EndProgram();
  return ends;
}

void SetIdleHandler(std::function<bool()> handler) { TheDesktop().idleHandler = std::move(handler); }

void SetMessageSpy(std::function<void(HWND, UINT, WPARAM, LPARAM)> spy) { TheDesktop().spy = std::move(spy); }

std::vector<HWND> TopLevelWindows() { return TheDesktop().topLevel; }

size_t WindowCount() { return TheDesktop().windows.Size(); }

size_t TimerCount() { return TheDesktop().timers.size(); }

std::string ClassOf(HWND hwnd) {
  Window* w = TheDesktop().Find(hwnd);
  return w ? w->className : std::string();
}

std::string TextOf(HWND hwnd) {
  Window* w = TheDesktop().Find(hwnd);
  return w ? w->text : std::string();
}

const std::vector<std::string>& MessageBoxes() { return TheDesktop().messageBoxes; }

}  // namespace sim
