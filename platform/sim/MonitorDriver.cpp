#include "platform/sim/MonitorDriver.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "platform/sim/Desktop.h"
#include "platform/sim/ShellService.h"

namespace sim {

namespace {

constexpr WPARAM kBitsPerPixel = 32;

}  // namespace

void BroadcastToTopLevelWindows(UINT message, WPARAM wParam, LPARAM lParam) {
  Desktop& d = TheDesktop();
  for (HWND hwnd : std::vector<HWND>(d.topLevel)) {
    Window* w = d.Find(hwnd);
    if (w && !w->messageOnly && !w->destroying) PostMessage(hwnd, message, wParam, lParam);
  }
}

void ChangeDisplays(const std::function<void()>& change) {
  ShellService& shell = TheShell();
  ShellService::DisplaySnapshot before = shell.Snapshot();
  change();
  bool workChanged = shell.DisplayChanged(before);
  RECT primary = ScreenBounds();
  BroadcastToTopLevelWindows(WM_DISPLAYCHANGE, kBitsPerPixel, MAKELPARAM(primary.right, primary.bottom));
  if (workChanged) BroadcastToTopLevelWindows(WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
}

HMONITOR AddMonitor(const RECT& rect) {
  if (IsRectEmpty(&rect)) throw std::invalid_argument("AddMonitor: the rectangle is empty");
  for (const Monitor& m : Monitors()) {
    RECT overlap;
    if (IntersectRect(&overlap, &m.rect, &rect))
      throw std::invalid_argument("AddMonitor: the rectangle overlaps monitor " + std::to_string(m.number));
  }
  Desktop& d = TheDesktop();
  Monitor added{reinterpret_cast<HMONITOR>(d.nextMonitorHandle += 4), d.nextMonitorNumber++, rect};
  ChangeDisplays([&] { d.monitors.push_back(added); });
  return added.handle;
}

void RemoveMonitor(HMONITOR monitor) {
  if (!FindMonitor(monitor)) throw std::invalid_argument("RemoveMonitor: no such monitor");
  if (monitor == Monitors().front().handle) throw std::invalid_argument("RemoveMonitor: the primary monitor stays");
  ChangeDisplays([&] {
    TheShell().MonitorLeaving(monitor);
    std::erase_if(TheDesktop().monitors, [&](const Monitor& m) { return m.handle == monitor; });
  });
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
