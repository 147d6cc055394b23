// Window and thread timers. WM_TIMER is made when a timer is due and nothing
// else is waiting, so a busy thread sees one tick, not a backlog.
#include <algorithm>

#include "platform/sim/core/Desktop.h"

namespace sim {

namespace {
constexpr UINT kMinimumInterval = 10;  // as USER_TIMER_MINIMUM
}

bool TakeDueTimer(MSG& out, HWND filter, bool remove) {
  Desktop& d = TheDesktop();
  DWORD now = Now();
  Timer* best = nullptr;
  for (Timer& t : d.timers) {
    if (static_cast<LONG>(now - t.due) < 0) continue;
    if (filter && t.hwnd != filter && !IsChild(filter, t.hwnd)) continue;
    if (!best || static_cast<LONG>(t.due - best->due) < 0) best = &t;
  }
  if (!best) return false;
  out = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), 0, {}};
  if (remove) best->due = now + best->interval;
  return true;
}

DWORD NextTimerDue(bool& any) {
  Desktop& d = TheDesktop();
  any = !d.timers.empty();
  DWORD due = 0;
  bool first = true;
  for (const Timer& t : d.timers) {
    if (first || static_cast<LONG>(t.due - due) < 0) due = t.due;
    first = false;
  }
  return due;
}

}  // namespace sim

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  sim::Desktop& d = sim::TheDesktop();
  if (hwnd && !sim::ValidWindow(hwnd)) return 0;
  UINT interval = std::max(elapse, sim::kMinimumInterval);
  // Setting an existing timer again restarts it; for a thread timer the id
  // names an existing one or is ignored.
  auto it =
      std::find_if(d.timers.begin(), d.timers.end(), [&](const sim::Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it != d.timers.end() && (hwnd || id)) {
    it->interval = interval;
    it->due = sim::Now() + interval;
    it->proc = proc;
    return hwnd && !id ? 1 : id;
  }
  if (!hwnd) id = d.nextThreadTimerId++;
  if (d.timers.size() >= d.timerLimit) {
    SetLastError(ERROR_NO_SYSTEM_RESOURCES);
    return 0;
  }
  d.timers.push_back(sim::Timer{hwnd, id, interval, sim::Now() + interval, proc});
  return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  sim::Desktop& d = sim::TheDesktop();
  auto it =
      std::find_if(d.timers.begin(), d.timers.end(), [&](const sim::Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == d.timers.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  d.timers.erase(it);
  return TRUE;
}
