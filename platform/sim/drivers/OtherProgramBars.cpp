// Bars of other programs on the simulated desktop: each a window that talks
// to the shell as a well-behaved appbar does (ABM_NEW, ABM_QUERYPOS,
// ABM_SETPOS, again on ABN_POSCHANGED and when the shell comes back).
#include <stdexcept>

#include "platform/sim/core/Desktop.h"
#include "platform/sim/drivers/Driver.h"

namespace sim {

namespace {

constexpr const char* kBarClass = "OtherProgramBar";
constexpr UINT kCallback = WM_APP + 1;
// What the bar wants, in its window's extra bytes: it lives as long as the window.
constexpr int kEdgeSlot = 0;
constexpr int kThicknessSlot = static_cast<int>(sizeof(LONG_PTR));
constexpr int kMonitorSlot = 2 * static_cast<int>(sizeof(LONG_PTR));

APPBARDATA DataFor(HWND hwnd) {
  APPBARDATA abd{};
  abd.cbSize = sizeof abd;
  abd.hWnd = hwnd;
  abd.uCallbackMessage = kCallback;
  return abd;
}

void Place(HWND hwnd) {
  UINT edge = static_cast<UINT>(GetWindowLongPtr(hwnd, kEdgeSlot));
  LONG thickness = static_cast<LONG>(GetWindowLongPtr(hwnd, kThicknessSlot));
  auto monitor = reinterpret_cast<HMONITOR>(GetWindowLongPtr(hwnd, kMonitorSlot));
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfo(monitor, &info)) {
    // Its monitor went: the program stays on the one its window is nearest to.
    monitor = MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST);
    SetWindowLongPtr(hwnd, kMonitorSlot, reinterpret_cast<LONG_PTR>(monitor));
    GetMonitorInfo(monitor, &info);
  }
  APPBARDATA abd = DataFor(hwnd);
  abd.uEdge = edge;
  RECT& rc = abd.rc;
  rc = info.rcMonitor;
  const auto fit = [&] {
    switch (edge) {
      case ABE_LEFT: rc.right = rc.left + thickness; break;
      case ABE_TOP: rc.bottom = rc.top + thickness; break;
      case ABE_RIGHT: rc.left = rc.right - thickness; break;
      default: rc.top = rc.bottom - thickness; break;
    }
  };
  // The whole monitor is proposed; what the shell leaves of it is cut to the thickness.
  SHAppBarMessage(ABM_QUERYPOS, &abd);
  fit();
  SHAppBarMessage(ABM_SETPOS, &abd);
  // Another program's move: no clock cost falls on the program under test.
  MoveWindowTo(hwnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void Register(HWND hwnd) {
  APPBARDATA abd = DataFor(hwnd);
  SHAppBarMessage(ABM_NEW, &abd);
  Place(hwnd);
}

LRESULT CALLBACK BarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kCallback) {
    if (wParam == ABN_POSCHANGED) Place(hwnd);
    return 0;
  }
  if (msg == RegisterWindowMessage("TaskbarCreated")) {
    // The shell started again and forgot every bar: register anew.
    Register(hwnd);
    return 0;
  }
  switch (msg) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY: {
      APPBARDATA abd = DataFor(hwnd);
      SHAppBarMessage(ABM_REMOVE, &abd);
      return 0;
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

HWND AddOtherProgramBar(const std::string& title, UINT edge, int thickness, HMONITOR monitor) {
  if (edge > ABE_BOTTOM) throw std::invalid_argument("AddOtherProgramBar: edge must be ABE_LEFT..ABE_BOTTOM");
  if (thickness <= 0) throw std::invalid_argument("AddOtherProgramBar: thickness must be positive");
  if (!FindMonitor(monitor)) throw std::invalid_argument("AddOtherProgramBar: no such monitor");
  if (!FindClass(kBarClass)) {
    WNDCLASSEX wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &BarProc;
    wc.cbWndExtra = 3 * static_cast<int>(sizeof(LONG_PTR));
    wc.lpszClassName = kBarClass;
    RegisterClassEx(&wc);
  }
  HWND hwnd = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kBarClass, title.c_str(), WS_POPUP, 0,
                             0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  if (!hwnd) throw std::runtime_error("AddOtherProgramBar: the window could not be made");
  TheDesktop().Require(hwnd).otherProgram = true;
  SetWindowLongPtr(hwnd, kEdgeSlot, static_cast<LONG_PTR>(edge));
  SetWindowLongPtr(hwnd, kThicknessSlot, thickness);
  SetWindowLongPtr(hwnd, kMonitorSlot, reinterpret_cast<LONG_PTR>(monitor));
  Register(hwnd);
  return hwnd;
}

void RemoveOtherProgramBar(HWND bar) {
  if (ClassOf(bar) != kBarClass) throw std::invalid_argument("RemoveOtherProgramBar: not another program's bar");
  DestroyWindow(bar);
}

}  // namespace sim
