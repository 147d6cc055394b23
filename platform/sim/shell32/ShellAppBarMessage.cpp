// SHAppBarMessage: checks the caller's APPBARDATA, answers each ABM_ message
// and records the call.
#include "platform/sim/shell32/ShellService.h"

#include <algorithm>

namespace {

using sim::ShellService;

static_assert(sizeof(APPBARDATA) == (sizeof(void*) == 8 ? 48 : 36),
              "APPBARDATA must have Windows' layout: 48 bytes on 64-bit builds, 36 on 32-bit ones");

// The messages whose documentation asks for no window.
bool NeedsWindow(DWORD message) {
  return message != ABM_GETSTATE && message != ABM_GETTASKBARPOS && message != ABM_GETAUTOHIDEBAR &&
         message != ABM_GETAUTOHIDEBAREX;
}

// A bar is fitted against the strips on the monitor its proposed rectangle
// lies on, and never answered a rectangle beyond that monitor.
RECT Fit(const ShellService& shell, const APPBARDATA& data) {
  RECT fitted = shell.bars.Adjust(data.hWnd, data.uEdge, data.rc,
                                  [&](const RECT& strip) { return ShellService::SameMonitor(strip, data.rc); });
  if (IsRectEmpty(&data.rc)) return fitted;
  const RECT& monitor = sim::MonitorOfRect(data.rc).rect;
  const auto clamp = [](LONG value, LONG low, LONG high) { return std::max(low, std::min(value, high)); };
  return RECT{clamp(fitted.left, monitor.left, monitor.right), clamp(fitted.top, monitor.top, monitor.bottom),
              clamp(fitted.right, monitor.left, monitor.right), clamp(fitted.bottom, monitor.top, monitor.bottom)};
}

// The plain auto-hide messages act on the primary monitor, the EX ones on the
// monitor of the rectangle passed.
HMONITOR AutoHideMonitor(DWORD message, const APPBARDATA& data) {
  if (message == ABM_GETAUTOHIDEBAREX || message == ABM_SETAUTOHIDEBAREX) return sim::MonitorOfRect(data.rc).handle;
  return ShellService::Primary();
}

// A window the shell knows: registered with ABM_NEW, or holding an auto-hide edge.
bool Known(const ShellService& shell, HWND hwnd) {
  return shell.bars.IsRegistered(hwnd) || shell.bars.IsAutoHideBar(hwnd);
}

UINT_PTR Remove(ShellService& shell, HWND hwnd) {
  if (!shell.bars.Drop(hwnd)) return FALSE;
  shell.ReclaimTaskbarEdge();
  shell.Commit(hwnd, true);
  return TRUE;
}

UINT_PTR SetPos(ShellService& shell, APPBARDATA& data) {
  if (!shell.bars.IsRegistered(data.hWnd)) return FALSE;
  // No edge, no request: the bar keeps the strip it held, as real shells do.
  // The message is documented to answer TRUE whatever happens.
  if (data.uEdge >= sim::kEdgeCount) return TRUE;
  data.rc = Fit(shell, data);
  shell.bars.SetPosition(data.hWnd, data.uEdge, data.rc);
  shell.Commit(data.hWnd, false);
  return TRUE;
}

UINT_PTR GetState(const ShellService& shell) {
  const sim::TaskbarSettings& t = shell.TaskbarState();
  if (!t.present) return 0;
  return (t.autoHide ? ABS_AUTOHIDE : 0) | (t.alwaysOnTop ? ABS_ALWAYSONTOP : 0);
}

UINT_PTR GetTaskbarPos(const ShellService& shell, APPBARDATA& data) {
  if (!shell.TaskbarState().present || !GetWindowRect(shell.TaskbarHandle(), &data.rc)) return FALSE;
  data.uEdge = shell.TaskbarState().edge;
  return TRUE;
}

UINT_PTR Activated(ShellService& shell, HWND hwnd) {
  if (!Known(shell, hwnd)) return FALSE;
  // The shell looks after the z-order of auto-hide bars itself: theirs is ignored.
  if (!shell.bars.IsAutoHideBar(hwnd)) shell.KeepAutoHideBarsAbove(hwnd);
  return TRUE;
}

UINT_PTR SetAutoHideBar(ShellService& shell, const APPBARDATA& data, HMONITOR monitor) {
  bool ok = data.lParam ? shell.bars.ClaimAutoHide(data.hWnd, data.uEdge, monitor)
                        : shell.bars.ReleaseAutoHide(data.hWnd, data.uEdge, monitor);
  if (!ok) return FALSE;
  if (!data.lParam) shell.ReclaimTaskbarEdge();
  // A bar that turns auto-hide gives its strip up, and takes it back when it turns back.
  shell.Commit(data.hWnd, false);
  return TRUE;
}

UINT_PTR SetState(ShellService& shell, const APPBARDATA& data) {
  sim::TaskbarSettings next = shell.TaskbarState();
  if (!next.present) return FALSE;
  next.autoHide = (data.lParam & ABS_AUTOHIDE) != 0;
  next.alwaysOnTop = (data.lParam & ABS_ALWAYSONTOP) != 0;
  shell.ChangeTaskbar(next);
  return TRUE;
}

UINT_PTR Answer(ShellService& shell, DWORD message, APPBARDATA& data) {
  if (message > ABM_SETAUTOHIDEBAREX) return 0;
  if (NeedsWindow(message) && !IsWindow(data.hWnd)) return 0;
  switch (message) {
    case ABM_NEW: return shell.bars.Register(data.hWnd, data.uCallbackMessage) ? TRUE : FALSE;
    case ABM_REMOVE: return Remove(shell, data.hWnd);
    case ABM_QUERYPOS: data.rc = Fit(shell, data); return TRUE;
    case ABM_SETPOS: return SetPos(shell, data);
    case ABM_GETSTATE: return GetState(shell);
    case ABM_GETTASKBARPOS: return GetTaskbarPos(shell, data);
    case ABM_ACTIVATE:
    case ABM_WINDOWPOSCHANGED: return Activated(shell, data.hWnd);
    case ABM_GETAUTOHIDEBAR:
    case ABM_GETAUTOHIDEBAREX:
      return reinterpret_cast<UINT_PTR>(shell.bars.AutoHideBar(data.uEdge, AutoHideMonitor(message, data)));
    case ABM_SETAUTOHIDEBAR:
    case ABM_SETAUTOHIDEBAREX: return SetAutoHideBar(shell, data, AutoHideMonitor(message, data));
    case ABM_SETSTATE: return SetState(shell, data);
    default: return 0;
  }
}

}  // namespace

UINT_PTR SHAppBarMessage(DWORD message, PAPPBARDATA data) {
  ShellService& shell = sim::TheShell();
  sim::AppBarCall call;
  call.message = message;
  if (!data) {
    shell.calls.Begin(call);
    return 0;
  }
  call.hadData = true;
  if (data->cbSize != sizeof(APPBARDATA)) {
    // A record of another size is read no further than its size field: it may
    // be shorter than ours.
    call.passed.cbSize = call.returned.cbSize = data->cbSize;
    shell.calls.Begin(call);
    return 0;
  }
  call.passed = call.returned = *data;
  size_t ticket = shell.calls.Begin(call);
  UINT_PTR result = Answer(shell, message, *data);
  shell.calls.Finish(ticket, *data, result);
  return result;
}
