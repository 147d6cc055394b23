/*
 * Attaches, detaches and re-rates the monitors of the simulated desktop and turns each change into
 * the messages programs expect. AddMonitor and RemoveMonitor make their edit inside
 * ChangeDisplays, which snapshots the shell's display state first, lets the shell compare
 * afterwards, moves every top-level window to the DPI of the monitor it lies on, and then posts
 * WM_DISPLAYCHANGE and, if a work area changed, WM_SETTINGCHANGE. SetMonitorDpi posts nothing; it
 * only has the windows follow the new DPI. Lookups by an unknown handle or number answer 0 or
 * null.
 */
#include "platform/sim/drivers/MonitorDriver.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "platform/sim/core/Desktop.h"
#include "platform/sim/shell32/ShellService.h"

namespace sim {

namespace {

constexpr WPARAM kBitsPerPixel = 32;

void CheckDpi(UINT dpi) {
  if (dpi < kMinMonitorDpi || dpi > kMaxMonitorDpi)
    throw std::invalid_argument("monitor DPI " + std::to_string(dpi) + " is not within " +
                                std::to_string(kMinMonitorDpi) + ".." + std::to_string(kMaxMonitorDpi));
}

// Every top-level window takes the DPI of the monitor it now lies on.
void FollowMonitorDpiEverywhere(bool scaled = false) {
  // Iterates a copy of the list, so a handler that creates or destroys top-level windows while
  // following the DPI cannot disturb the loop.
  for (HWND hwnd : std::vector<HWND>(TheDesktop().topLevel)) FollowMonitorDpi(hwnd, scaled);
}

}  // namespace

void BroadcastToTopLevelWindows(UINT message, WPARAM wParam, LPARAM lParam) {
  Desktop& d = TheDesktop();
  for (HWND hwnd : std::vector<HWND>(d.topLevel)) {
    Window* w = d.Find(hwnd);
    // Message-only windows and windows being destroyed are skipped.
    if (w && !w->messageOnly && !w->destroying) PostMessage(hwnd, message, wParam, lParam);
  }
}

void ChangeDisplays(const std::function<void()>& change) {
  ShellService& shell = TheShell();
  // The snapshot has to be taken before the change runs, or DisplayChanged would compare the new
  // state with itself.
  ShellService::DisplaySnapshot before = shell.Snapshot();
  change();
  bool workChanged = shell.DisplayChanged(before);
  FollowMonitorDpiEverywhere();
  RECT primary = ScreenBounds();
  // The primary lies at 0,0, so the right and bottom of its bounds are its width and height.
  BroadcastToTopLevelWindows(WM_DISPLAYCHANGE, kBitsPerPixel, MAKELPARAM(primary.right, primary.bottom));
  if (workChanged) BroadcastToTopLevelWindows(WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
}

namespace {
// Windows names a display after the output it is plugged into, so a monitor
// unplugged and plugged in again comes back as the device it was. The
// simulated desktop has no outputs: a monitor takes the lowest number free.
int FreeDisplayNumber() {
  // Counts up from 1 to the first number no monitor holds: with DISPLAY1 and DISPLAY3 attached the
  // new monitor becomes 2.
  int number = 1;
  while (std::any_of(Monitors().begin(), Monitors().end(), [&](const Monitor& m) { return m.number == number; }))
    ++number;
  return number;
}
}  // namespace

HMONITOR AddMonitor(const RECT& rect, UINT dpi) {
  if (IsRectEmpty(&rect)) throw std::invalid_argument("AddMonitor: the rectangle is empty");
  CheckDpi(dpi);
  for (const Monitor& m : Monitors()) {
    RECT overlap;
    // Monitors that only share an edge do not overlap, since a RECT's right and bottom lie outside
    // it.
    if (IntersectRect(&overlap, &m.rect, &rect))
      throw std::invalid_argument("AddMonitor: the rectangle overlaps monitor " + std::to_string(m.number));
  }
  Desktop& d = TheDesktop();
  // The handle and number are taken before the change, and the push happens inside ChangeDisplays
  // so the snapshot comes before it.
  Monitor added{d.monitorHandles.Next<HMONITOR>(), FreeDisplayNumber(), rect};
  added.dpi = dpi;
  ChangeDisplays([&] { d.monitors.push_back(added); });
  return added.handle;
}

void RemoveMonitor(HMONITOR monitor) {
  if (!FindMonitor(monitor)) throw std::invalid_argument("RemoveMonitor: no such monitor");
  if (monitor == Monitors().front().handle) throw std::invalid_argument("RemoveMonitor: the primary monitor stays");
  ChangeDisplays([&] {
    // The shell is told while the monitor is still listed, before it is erased.
    TheShell().MonitorLeaving(monitor);
    std::erase_if(TheDesktop().monitors, [&](const Monitor& m) { return m.handle == monitor; });
  });
}

void SetMonitorDpi(HMONITOR monitor, UINT dpi) {
  Monitor* m = FindMonitor(monitor);
  if (!m) throw std::invalid_argument("SetMonitorDpi: no such monitor");
  CheckDpi(dpi);
  // An unchanged DPI returns at once, so no window is sent a DPI change.
  if (m->dpi == dpi) return;
  m->dpi = dpi;
  FollowMonitorDpiEverywhere(true);
}

UINT MonitorDpi(HMONITOR monitor) {
  const Monitor* m = FindMonitor(monitor);
  return m ? m->dpi : 0;
}

std::vector<HMONITOR> DisplayMonitors() {
  std::vector<HMONITOR> handles;
  for (const Monitor& m : Monitors()) handles.push_back(m.handle);
  return handles;
}

int MonitorNumber(HMONITOR monitor) {
  const Monitor* m = FindMonitor(monitor);
  return m ? m->number : 0;
}

HMONITOR MonitorByNumber(int number) {
  for (const Monitor& m : Monitors())
    if (m.number == number) return m.handle;
  return nullptr;
}

}  // namespace sim
