// The shell's appbar service: its process-wide state and the steps that keep
// the bars, the taskbar, the work area and the notifications in agreement.
// SHAppBarMessage and the shell's driver work through it.
#pragma once

#include <vector>

#include "platform/sim/core/Desktop.h"
#include "platform/sim/shell32/ShellAppBars.h"
#include "platform/sim/shell32/ShellCallLog.h"
#include "platform/sim/shell32/ShellFullScreen.h"
#include "platform/sim/shell32/ShellTaskbar.h"

namespace sim {

class ShellService {
 public:
  ShellService();  // hooks the service into the desktop's resets and window events
  ShellService(const ShellService&) = delete;
  ShellService& operator=(const ShellService&) = delete;

  AppBarList bars;
  AppBarCallLog calls;

  const TaskbarSettings& TaskbarState() const { return taskbarSettings_; }
  HWND TaskbarHandle() const { return taskbar_.Handle(); }
  // Applies new taskbar settings and tells the bars what changed.
  void ChangeTaskbar(const TaskbarSettings& next);

  // After a bar's strip may have changed: when the reserved strips differ from
  // those last published, recomputes the work area and posts ABN_POSCHANGED to
  // every bar but `changedBy`; with `announce`, posts it even when they do not.
  void Commit(HWND changedBy, bool announce);
  // A window let go of an auto-hide edge: the auto-hidden taskbar takes its own back.
  void ReclaimTaskbarEdge();
  // ABM_ACTIVATE and ABM_WINDOWPOSCHANGED of a bar: auto-hide bars stay above
  // it within its band of the z-order.
  void KeepAutoHideBarsAbove(HWND hwnd);
  // Posts a notification to every registered bar but the taskbar.
  void NotifyAll(UINT code, LPARAM lParam);

  // The primary monitor's size changed: the taskbar follows, every bar hears of it.
  void ScreenChanged();

  // What a change of the displays needs to know of the state before it.
  struct DisplaySnapshot {
    std::vector<ReservedStrip> strips;
    std::vector<Monitor> monitors;
  };
  DisplaySnapshot Snapshot() const;
  // A monitor is about to go: the strips and auto-hide edges on it are dropped.
  void MonitorLeaving(HMONITOR monitor);
  // After monitors came, went or changed: the taskbar and the work areas follow,
  // and the bars whose strip or monitor changed hear of it. True when a work
  // area changed.
  bool DisplayChanged(const DisplaySnapshot& before);

  // The shell's process ends and starts again: the taskbar goes, every
  // registration and auto-hide edge is forgotten, a new taskbar comes up.
  // True when a work area changed.
  bool Restart();

  // Whether two rectangles lie on the same monitor.
  static bool SameMonitor(const RECT& a, const RECT& b);
  static HMONITOR Primary();

 private:
  void OnDesktopReset();
  void OnWindowDestroyed(HWND hwnd);
  void CheckFullScreen();
  // Makes the taskbar's window, registration, strip and auto-hide edge match its settings.
  void ApplyTaskbar();
  void Republish();

  TaskbarSettings taskbarSettings_;
  Taskbar taskbar_;
  FullScreenWatch fullScreen_;
  std::vector<ReservedStrip> published_;

  friend void StartShell();
};

// The service, started with the desktop.
ShellService& TheShell();

}  // namespace sim
