#include "platform/sim/ShellService.h"

#include <algorithm>

#include "platform/sim/Desktop.h"
#include "platform/sim/ShellNotifications.h"
#include "platform/sim/ShellWorkArea.h"

namespace sim {

ShellService& TheShell() {
  // The desktop starts the shell on its first use; asking it first keeps the
  // two from being made the other way round.
  TheDesktop();
  static ShellService shell;
  return shell;
}

void StartShell() { TheShell().OnDesktopReset(); }

ShellService::ShellService() {
  Desktop& d = TheDesktop();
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
  taskbarSettings_ = TaskbarSettings{};
  ApplyTaskbar();
  Republish();
}

void ShellService::OnWindowDestroyed(HWND hwnd) {
  if (hwnd && hwnd == taskbar_.Handle()) {
    // Somebody destroyed the taskbar: as good as removing it.
    taskbar_.Forget();
    taskbarSettings_.present = false;
    bars.Drop(hwnd);
    Commit(nullptr, true);
  } else if (bars.Drop(hwnd)) {
    ReclaimTaskbarEdge();
    Commit(nullptr, true);
  }
  CheckFullScreen();
}

void ShellService::ChangeTaskbar(const TaskbarSettings& next) {
  TaskbarSettings before = taskbarSettings_;
  if (next == before) return;
  taskbarSettings_ = next;
  ApplyTaskbar();
  bool stateChanged = before.present && next.present &&
                      (before.autoHide != next.autoHide || before.alwaysOnTop != next.alwaysOnTop);
  if (stateChanged) NotifyAll(ABN_STATECHANGE, 0);
  bool moved = before.present != next.present || before.edge != next.edge || before.thickness != next.thickness ||
               before.autoHide != next.autoHide;
  Commit(nullptr, moved);
}

void ShellService::ApplyTaskbar() {
  if (!taskbarSettings_.present) {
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
  bars.Register(h, 0, /*ahead=*/true);
  RECT strip = taskbarSettings_.autoHide ? RECT{} : Taskbar::StripFor(taskbarSettings_, ScreenBounds());
  bars.SetPosition(h, taskbarSettings_.edge, strip);
  for (UINT edge = 0; edge < kEdgeCount; ++edge)
    if (!taskbarSettings_.autoHide || edge != taskbarSettings_.edge) bars.ReleaseAutoHide(h, edge);
  ReclaimTaskbarEdge();
}

void ShellService::ReclaimTaskbarEdge() {
  HWND h = taskbar_.Handle();
  if (h && taskbarSettings_.present && taskbarSettings_.autoHide) bars.ClaimAutoHide(h, taskbarSettings_.edge);
}

void ShellService::Commit(HWND changedBy, bool announce) {
  std::vector<ReservedStrip> strips = bars.ReservedStrips();
  bool changed = strips != published_;
  if (changed) {
    published_ = std::move(strips);
    PublishWorkArea(published_);
  }
  if (changed || announce) NotifyBars(bars, ABN_POSCHANGED, 0, changedBy, taskbar_.Handle());
}

void ShellService::Republish() {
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

void ShellService::CheckFullScreen() {
  if (!fullScreen_.Update(taskbar_.Handle())) return;
  // Like the bars, the taskbar steps behind a full-screen window and back.
  if (taskbar_.Handle()) taskbar_.Show(taskbarSettings_, fullScreen_.Open());
  NotifyAll(ABN_FULLSCREENAPP, fullScreen_.Open() ? TRUE : FALSE);
}

void ShellService::KeepAutoHideBarsAbove(HWND hwnd) {
  Desktop& d = TheDesktop();
  auto depth = [&](HWND h) { return std::find(d.topLevel.begin(), d.topLevel.end(), h) - d.topLevel.begin(); };
  for (UINT edge = 0; edge < kEdgeCount; ++edge) {
    HWND bar = bars.AutoHideBar(edge);
    if (!bar || bar == hwnd) continue;
    if (bar == taskbar_.Handle() && fullScreen_.Open()) continue;  // it stays behind the full-screen window
    Window* barWindow = d.Find(bar);
    Window* window = d.Find(hwnd);
    if (!barWindow || !window || barWindow->parent || window->parent || !(barWindow->style & WS_VISIBLE)) continue;
    // Only within one band: a topmost bar is above the others anyway, a normal one can never be above a topmost.
    if ((barWindow->exStyle & WS_EX_TOPMOST) != (window->exStyle & WS_EX_TOPMOST)) continue;
    if (depth(bar) > depth(hwnd))
      MoveWindowTo(bar, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

}  // namespace sim
