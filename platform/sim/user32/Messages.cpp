// Sent and posted messages, the message queue and the message loop calls.
// Retrieval order follows Windows: posted messages, then quit, then input,
// then paint, then timers.
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/sim/core/Desktop.h"
#include "platform/sim/user32/SlideFrames.h"

namespace sim {

LRESULT Deliver(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DeliverAs(false, hwnd, msg, wParam, lParam);
}

LRESULT DeliverAs(bool wide, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Desktop& d = TheDesktop();
  Window* w = d.Find(hwnd);
  if (!w || !w->proc) return 0;
  WNDPROC proc = w->proc;
  const bool procWide = w->unicode;
  if (d.spy) d.spy(hwnd, msg, wParam, lParam);
  return CallProcedure(proc, procWide, wide, hwnd, msg, wParam, lParam);
}

bool TakeDueTimer(MSG& out, HWND filter, bool remove);  // Timers.cpp

namespace {

bool Matches(const MSG& m, HWND filter, UINT minMsg, UINT maxMsg) {
  if (filter && m.hwnd != filter && !IsChild(filter, m.hwnd)) return false;
  if (minMsg == 0 && maxMsg == 0) return true;
  return m.message >= minMsg && m.message <= maxMsg;
}

bool TakePaint(MSG& out, HWND filter) {
  Desktop& d = TheDesktop();
  // Parents paint before their children, top of the z-order first.
  std::vector<HWND> pending = d.topLevel;
  for (size_t i = 0; i < pending.size(); ++i) {
    Window* w = d.Find(pending[i]);
    if (!w || !(w->style & WS_VISIBLE)) continue;
    if (w->needsPaint && (!filter || filter == w->handle || IsChild(filter, w->handle))) {
      out = MSG{w->handle, WM_PAINT, 0, 0, 0, {}};
      return true;
    }
    pending.insert(pending.end(), w->children.begin(), w->children.end());
  }
  return false;
}

void Stamp(MSG& m) {
  Desktop& d = TheDesktop();
  m.time = Now();
  m.pt = d.cursor;
}

bool NextMessage(MSG& out, HWND filter, UINT minMsg, UINT maxMsg, bool remove) {
  Desktop& d = TheDesktop();
  SlideFrames::Instance().QueueRead();
  const bool allMessages = minMsg == 0 && maxMsg == 0;
  const bool wantsInput = !filter && (allMessages || minMsg <= WM_MOUSELAST);
  for (InputOutcome input = InputOutcome::Consumed; input == InputOutcome::Consumed;) {
    for (auto it = d.posted.begin(); it != d.posted.end(); ++it) {
      if (!Matches(it->msg, filter, minMsg, maxMsg)) continue;
      out = it->msg;
      if (!it->stamped) Stamp(out);
      if (remove) d.posted.erase(it);
      return true;
    }
    if (d.quitPosted) {
      out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(d.quitCode), 0, 0, {}};
      Stamp(out);
      if (remove) d.quitPosted = false;
      return true;
    }
    // Input used up without a message of its own may have made handlers post:
    // those come before the next input event.
    input = wantsInput && d.inputSource ? d.inputSource(out, remove) : InputOutcome::None;
    if (input == InputOutcome::Message) return true;
  }
  if ((allMessages || (minMsg <= WM_PAINT && maxMsg >= WM_PAINT)) && TakePaint(out, filter)) {
    Stamp(out);
    return true;
  }
  if ((allMessages || (minMsg <= WM_TIMER && maxMsg >= WM_TIMER)) && TakeDueTimer(out, filter, remove)) {
    Stamp(out);
    return true;
  }
  return false;
}

void Retrieved(const MSG& m) {
  Desktop& d = TheDesktop();
  d.messagePos = static_cast<DWORD>(MAKELONG(m.pt.x, m.pt.y));
  d.messageTime = static_cast<LONG>(m.time);
}

// Whether a window of the program shows where input could reach it: visible,
// with some of it on a monitor. The application's sizeless window, which is
// there for its taskbar button, does not; nor do the shell's and other programs'.
bool ProgramWindowShows() {
  Desktop& d = TheDesktop();
  for (HWND hwnd : d.topLevel) {
    const Window* w = d.Find(hwnd);
    if (!w || w->messageOnly || w->otherProgram || !(w->style & WS_VISIBLE)) continue;
    const RECT rect = d.ScreenRect(*w);
    if (!IsRectEmpty(&rect) && MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) != nullptr) return true;
  }
  return false;
}

// Waits for something to happen when the queue is empty. Returns false when
// nothing ever can, which would hang a real program.
//
// With no driver (no idle handler) only the program's own timers can bring
// anything. While a window of the program shows, the simulated clock jumps to
// the next one, so a program that watches itself on a timer and closes
// (examples/consumer) runs at once. Once none shows, nothing can reach the
// program or be seen of it, and a timer that ticks for as long as the program
// lives would race the clock ahead for ever on a busy core: then the simulated
// clock follows real time, and the program waits for its timers as it would
// on Windows (one that never quits waits for ever, asleep).
bool WaitForMore() {
  Desktop& d = TheDesktop();
  if (d.idleHandler) return d.idleHandler();
  bool anyTimer = false;
  DWORD due = NextTimerDue(anyTimer);
  if (!anyTimer) return false;
  if (d.realClock) {
    DWORD now = Now();
    if (static_cast<LONG>(due - now) > 0) std::this_thread::sleep_for(std::chrono::milliseconds(due - now));
  } else if (static_cast<LONG>(due - d.simulatedNow) > 0) {
    if (!ProgramWindowShows()) std::this_thread::sleep_for(std::chrono::milliseconds(due - d.simulatedNow));
    d.simulatedNow = due;
    d.idleClockReads = 0;
  }
  return true;
}

}  // namespace
}  // namespace sim

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!sim::ValidWindow(hwnd)) return 0;
  return sim::Deliver(hwnd, msg, wParam, lParam);
}

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!sim::ValidWindow(hwnd)) return 0;
  return sim::DeliverAs(true, hwnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  sim::Desktop& d = sim::TheDesktop();
  if (hwnd && !sim::ValidWindow(hwnd)) return FALSE;
  sim::QueuedMessage q;
  q.msg = MSG{hwnd, msg, wParam, lParam, 0, {}};
  d.posted.push_back(q);
  return TRUE;
}

// The messages that carry text are sent, never posted, so the queue holds
// nothing that either width would read differently.
BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return PostMessage(hwnd, msg, wParam, lParam); }

void PostQuitMessage(int exitCode) {
  sim::Desktop& d = sim::TheDesktop();
  d.quitPosted = true;
  d.quitCode = exitCode;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  for (;;) {
    if (sim::NextMessage(*msg, hwnd, filterMin, filterMax, true)) {
      sim::Retrieved(*msg);
      return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    if (!sim::WaitForMore()) {
      // Nothing is queued and nothing ever will be: report it rather than hang.
      SetLastError(ERROR_INVALID_HANDLE);
      return -1;
    }
  }
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
  if (!msg) return FALSE;
  bool remove = (removeMsg & PM_REMOVE) != 0;
  if (!sim::NextMessage(*msg, hwnd, filterMin, filterMax, remove)) return FALSE;
  if (remove) sim::Retrieved(*msg);
  return TRUE;
}

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  return GetMessage(msg, hwnd, filterMin, filterMax);
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
  return PeekMessage(msg, hwnd, filterMin, filterMax, removeMsg);
}

BOOL WaitMessage() {
  MSG m;
  if (sim::NextMessage(m, nullptr, 0, 0, false)) return TRUE;
  return sim::WaitForMore() ? TRUE : FALSE;
}

namespace {
// The character a key makes with the keys held now, as a US keyboard types
// it; 0 for a key that types none.
WPARAM CharacterOf(WPARAM vk) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  if (vk >= 'A' && vk <= 'Z') {
    if (control) return vk - 'A' + 1;
    return shift ? vk : vk - 'A' + 'a';
  }
  if (vk >= '0' && vk <= '9') return shift ? static_cast<WPARAM>(")!@#$%^&*("[vk - '0']) : vk;
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_TAB: return '\t';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 0x1B;
    case VK_BACK: return 0x08;
    default: return 0;
  }
}
}  // namespace

// A key that types a character posts WM_CHAR (WM_SYSCHAR with Alt) for it.
// Every key message counts as translated, whether or not it typed one.
BOOL TranslateMessage(const MSG* msg) {
  if (!msg || msg->message < WM_KEYDOWN || msg->message > WM_SYSKEYUP || msg->message == WM_CHAR) return FALSE;
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return TRUE;
  const WPARAM character = CharacterOf(msg->wParam);
  if (character != 0) PostMessage(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, character, msg->lParam);
  return TRUE;
}

namespace {
LRESULT Dispatch(bool wide, const MSG* msg) {
  if (!msg) return 0;
  // A timer's callback runs for thread timers too, which have no window.
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    if (msg->hwnd && !IsWindow(msg->hwnd)) return 0;
    proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  if (!msg->hwnd || !sim::ValidWindow(msg->hwnd)) return 0;
  return sim::DeliverAs(wide, msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
}  // namespace

LRESULT DispatchMessage(const MSG* msg) { return Dispatch(false, msg); }

LRESULT DispatchMessageW(const MSG* msg) { return Dispatch(true, msg); }

DWORD GetMessagePos() { return sim::TheDesktop().messagePos; }

LONG GetMessageTime() { return sim::TheDesktop().messageTime; }

UINT RegisterWindowMessageA(LPCSTR name) { return RegisterWindowMessage(name); }

UINT RegisterWindowMessage(LPCSTR name) {
  if (!name || !*name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto& known = sim::TheDesktop().registeredMessages;
  std::string key = sim::ClassKey(name);
  auto it = known.find(key);
  if (it != known.end()) return it->second;
  // Registered messages are atoms, 0xC000 through 0xFFFF: the range can run out.
  if (known.size() > 0xFFFF - 0xC000) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  UINT id = 0xC000 + static_cast<UINT>(known.size());
  known.emplace(key, id);
  return id;
}
