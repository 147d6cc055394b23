/*
 * Holds one process-wide service, built on first use after the desktop, that ties together the bar
 * list, the taskbar window, the full-screen watch and the published work area. Desktop listeners
 * route resets, window destruction, activation and moves back into it. Changes to bars go through
 * Commit, which compares the reserving strips with the last published set, republishes the work
 * area only when they differ and posts ABN_POSCHANGED then or when an announcement is asked for.
 * ApplyTaskbar runs before Republish so the taskbar's own strip is counted.
 */
#include "platform/sim/shell32/ShellService.h"

#include <algorithm>

#include "platform/sim/core/Desktop.h"
#include "platform/sim/shell32/ShellNotifications.h"
#include "platform/sim/shell32/ShellWorkArea.h"

namespace sim {

ShellService& TheShell() {
  // The desktop starts the shell on its first use; asking it first keeps the
  // two from being made the other way round.
  TheDesktop();
  static ShellService shell;
  return shell;
}

// A friend, so it can reach the private reset: it brings the taskbar up from default settings and
// publishes the work area.
void StartShell() { TheShell().OnDesktopReset(); }

ShellService::ShellService() {
  Desktop& d = TheDesktop();
  // The listeners call back through TheShell instead of capturing this.
  d.resetListeners.push_back([] { TheShell().OnDesktopReset(); });
  d.destroyedListeners.push_back([](HWND hwnd) { TheShell().OnWindowDestroyed(hwnd); });
  d.activationListeners.push_back([](HWND) { TheShell().CheckFullScreen(); });
  // The taskbar is never the foreground window: its own moves change nothing here.
  d.windowPosListeners.push_back([](HWND hwnd) {
    if (hwnd != TheShell().TaskbarHandle()) TheShell().CheckFullScreen();
  });
}

void ShellService::OnDesktopReset() {
  // The desktop's windows are gone already, the taskbar's among them.
  bars.Clear();
  calls.Clear();
  fullScreen_.Reset();
  taskbar_.Forget();
  // Default settings followed by ApplyTaskbar bring a fresh taskbar up; Republish then publishes
  // unconditionally, since published_ may still hold strips from before the reset.
  taskbarSettings_ = TaskbarSettings{};
  ApplyTaskbar();
  Republish();
}

void ShellService::OnWindowDestroyed(HWND hwnd) {
  // The null check keeps a null handle from matching the handle of an absent taskbar.
  if (hwnd && hwnd == taskbar_.Handle()) {
    // Somebody destroyed the taskbar: as good as removing it.
    taskbar_.Forget();
    taskbarSettings_.present = false;
    bars.Drop(hwnd);
    // A null changedBy means every bar hears of it, whatever the strips did.
    Commit(nullptr, true);
  } else if (bars.Drop(hwnd)) {
    ReclaimTaskbarEdge();
    Commit(nullptr, true);
  }
  // The destroyed window may have been the full-screen one.
  CheckFullScreen();
}

void ShellService::ChangeTaskbar(const TaskbarSettings& next) {
  TaskbarSettings before = taskbarSettings_;
  // Equal settings do nothing, so a no-op change posts no notification.
  if (next == before) return;
  taskbarSettings_ = next;
  ApplyTaskbar();
  // ABN_STATECHANGE goes out only when a taskbar is present before and after; appearing or
  // vanishing counts as a move instead.
  bool stateChanged =
      before.present && next.present && (before.autoHide != next.autoHide || before.alwaysOnTop != next.alwaysOnTop);
  if (stateChanged) NotifyAll(ABN_STATECHANGE, 0);
  // Example: turning autoHide on at the same edge is both a state change and a move, since the
  // taskbar gives its strip up.
  bool moved = before.present != next.present || before.edge != next.edge || before.thickness != next.thickness ||
               before.autoHide != next.autoHide;
  Commit(nullptr, moved);
}

void ShellService::ApplyTaskbar() {
  if (!taskbarSettings_.present) {
    // Removing the taskbar drops its registration and auto-hide claims before its window is
    // destroyed.
    if (HWND gone = taskbar_.Handle()) {
      bars.Drop(gone);
      taskbar_.Destroy();
      ReclaimTaskbarEdge();
    }
    return;
  }
  taskbar_.Show(taskbarSettings_, fullScreen_.Open());
  HWND h = taskbar_.Handle();
  if (!h) return;
  // Register returns false for a window already registered, so repeated calls leave the taskbar
  // where it stands, at the front.
  bars.Register(h, 0, /*ahead=*/true);
  // An auto-hidden taskbar gets an empty rectangle, which SetPosition records as holding no strip.
  RECT strip = taskbarSettings_.autoHide ? RECT{} : Taskbar::StripFor(taskbarSettings_, ScreenBounds());
  bars.SetPosition(h, taskbarSettings_.edge, strip);
  // Every auto-hide claim of the taskbar on the primary monitor is released except the edge it
  // should hold, which ReclaimTaskbarEdge then claims.
  for (UINT edge = 0; edge < kEdgeCount; ++edge)
    if (!taskbarSettings_.autoHide || edge != taskbarSettings_.edge) bars.ReleaseAutoHide(h, edge, Primary());
  ReclaimTaskbarEdge();
}

void ShellService::ReclaimTaskbarEdge() {
  HWND h = taskbar_.Handle();
  // The claim fails while another bar holds that edge; its result is ignored, so the taskbar then
  // goes without one.
  if (h && taskbarSettings_.present && taskbarSettings_.autoHide)
    bars.ClaimAutoHide(h, taskbarSettings_.edge, Primary());
}

// Monitors() must list at least one monitor, the primary first.
HMONITOR ShellService::Primary() { return Monitors().front().handle; }

bool ShellService::SameMonitor(const RECT& a, const RECT& b) {
  return MonitorOfRect(a).handle == MonitorOfRect(b).handle;
}

void ShellService::Commit(HWND changedBy, bool announce) {
  std::vector<ReservedStrip> strips = bars.ReservedStrips();
  // Whole strip lists are compared, order included, with the ones last published.
  bool changed = strips != published_;
  if (changed) {
    published_ = std::move(strips);
    PublishWorkArea(published_);
  }
  // changedBy is skipped, and the taskbar always is.
  if (changed || announce) NotifyBars(bars, ABN_POSCHANGED, 0, changedBy, taskbar_.Handle());
}

void ShellService::Republish() {
  // Publishes unconditionally, for changes such as a new screen size that move the work area
  // without changing the strips.
  published_ = bars.ReservedStrips();
  PublishWorkArea(published_);
}

void ShellService::NotifyAll(UINT code, LPARAM lParam) { NotifyBars(bars, code, lParam, nullptr, taskbar_.Handle()); }

void ShellService::ScreenChanged() {
  if (taskbarSettings_.present) ApplyTaskbar();
  Republish();
  NotifyAll(ABN_POSCHANGED, 0);
  CheckFullScreen();
}

ShellService::DisplaySnapshot ShellService::Snapshot() const { return DisplaySnapshot{published_, Monitors()}; }

void ShellService::MonitorLeaving(HMONITOR monitor) {
  // Windows moves no window of a monitor that goes; the shell only stops
  // keeping the strips there.
  for (const ReservedStrip& s : bars.ReservedStrips())
    if (MonitorOfRect(s.rect).handle == monitor && s.hwnd != taskbar_.Handle()) bars.Unposition(s.hwnd);
  bars.DropAutoHideOn(monitor);
}

bool ShellService::DisplayChanged(const DisplaySnapshot& before) {
  if (taskbarSettings_.present) ApplyTaskbar();
  Republish();
  std::vector<Monitor> after = Monitors();
  auto findIn = [](const std::vector<Monitor>& list, HMONITOR h) -> const Monitor* {
    for (const Monitor& m : list)
      if (m.handle == h) return &m;
    return nullptr;
  };
  auto sameRect = [](const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; };
  // A changed monitor count alone counts as a work area change, and so does a monitor that is new
  // or whose work area moved.
  bool workChanged = before.monitors.size() != after.size();
  // front() of each list is taken as the primary, so both lists must be non-empty.
  bool primaryChanged = !sameRect(before.monitors.front().rect, after.front().rect);
  for (const Monitor& m : after) {
    const Monitor* was = findIn(before.monitors, m.handle);
    if (!was || !sameRect(WorkAreaOf(*was), WorkAreaOf(m))) workChanged = true;
  }
  // A bar hears of it when its strip went or the monitor under it changed;
  // every bar when the taskbar's monitor changed.
  std::vector<HWND> told;
  for (const ReservedStrip& s : before.strips) {
    if (s.hwnd == taskbar_.Handle() || !bars.IsRegistered(s.hwnd)) continue;
    const Monitor* was = nullptr;
    for (const Monitor& m : before.monitors) {
      RECT overlap;
      // The first monitor in the old list that the strip overlaps is taken as its monitor.
      if (!was && IntersectRect(&overlap, &m.rect, &s.rect)) was = &m;
    }
    // Example: a strip whose monitor is gone gives now null, so its bar is told.
    const Monitor* now = was ? findIn(after, was->handle) : nullptr;
    if (primaryChanged || !now || !sameRect(now->rect, was->rect)) told.push_back(s.hwnd);
  }
  if (primaryChanged) {
    NotifyAll(ABN_POSCHANGED, 0);
  } else {
    // Walks the current bars instead of `told`, so posts go in registration order with each bar's
    // own callback message.
    for (const AppBar& bar : bars.Bars())
      if (std::find(told.begin(), told.end(), bar.hwnd) != told.end())
        PostMessage(bar.hwnd, bar.callbackMessage, ABN_POSCHANGED, 0);
  }
  CheckFullScreen();
  return workChanged;
}

bool ShellService::Restart() {
  std::vector<RECT> workBefore;
  // Work areas are captured index by index before the clear and compared with Monitors() by the
  // same index afterwards.
  for (const Monitor& m : Monitors()) workBefore.push_back(WorkAreaOf(m));
  // Clearing the registrations first lets ApplyTaskbar register the new taskbar into an empty
  // list.
  bars.Clear();
  taskbar_.Destroy();
  if (taskbarSettings_.present) ApplyTaskbar();
  Republish();
  CheckFullScreen();
  for (size_t i = 0; i < workBefore.size(); ++i) {
    RECT now = WorkAreaOf(Monitors()[i]);
    if (!EqualRect(&now, &workBefore[i])) return true;
  }
  return false;
}

void ShellService::CheckFullScreen() {
  // Update returns false when nothing changed, so the taskbar and the bars are touched only on a
  // change.
  if (!fullScreen_.Update(taskbar_.Handle())) return;
  // Like the bars, the taskbar steps behind a full-screen window and back.
  if (taskbar_.Handle()) taskbar_.Show(taskbarSettings_, fullScreen_.Open());
  // lParam is TRUE when a full-screen application came to the front, FALSE when it left.
  NotifyAll(ABN_FULLSCREENAPP, fullScreen_.Open() ? TRUE : FALSE);
}

void ShellService::KeepAutoHideBarsAbove(HWND hwnd) {
  Desktop& d = TheDesktop();
  // Index in topLevel; a bar whose index is larger than the window's gets moved to HWND_TOP below,
  // so a larger index means lower in the z-order.
  auto depth = [&](HWND h) { return std::find(d.topLevel.begin(), d.topLevel.end(), h) - d.topLevel.begin(); };
  for (HWND bar : bars.AutoHideBars()) {
    if (bar == hwnd) continue;
    if (bar == taskbar_.Handle() && fullScreen_.Open()) continue;  // it stays behind the full-screen window
    Window* barWindow = d.Find(bar);
    Window* window = d.Find(hwnd);
    if (!barWindow || !window || barWindow->parent || window->parent || !(barWindow->style & WS_VISIBLE)) continue;
    // Only within one band: a topmost bar is above the others anyway, a normal one can never be above a topmost.
    if ((barWindow->exStyle & WS_EX_TOPMOST) != (window->exStyle & WS_EX_TOPMOST)) continue;
    // A bar lower than the window is raised to the top without being moved, resized or activated.
    if (depth(bar) > depth(hwnd)) MoveWindowTo(bar, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

}  // namespace sim
