#include "platform/sim/shell32/ShellTaskbar.h"

#include <algorithm>

#include "platform/sim/core/Desktop.h"

namespace sim {

namespace {

// An auto-hidden taskbar leaves this many pixels on the screen for the mouse to find.
constexpr int kAutoHideSliver = 2;

LRESULT CALLBACK TaskbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;  // a click on the taskbar leaves the program's window active
    case WM_CLOSE: return 0;                      // programs cannot close the shell's taskbar
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

void RegisterTaskbarClass() {
  if (FindClass(kTaskbarClass)) return;
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &TaskbarProc;
  wc.lpszClassName = kTaskbarClass;
  RegisterClassEx(&wc);
}

RECT HiddenRect(RECT strip, UINT edge, int thickness) {
  int away = std::max(thickness - kAutoHideSliver, 0);
  switch (edge) {
    case ABE_LEFT: OffsetRect(&strip, -away, 0); break;
    case ABE_TOP: OffsetRect(&strip, 0, -away); break;
    case ABE_RIGHT: OffsetRect(&strip, away, 0); break;
    default: OffsetRect(&strip, 0, away); break;
  }
  return strip;
}

}  // namespace

RECT Taskbar::StripFor(const TaskbarSettings& settings, RECT screen) {
  int t = settings.thickness;
  switch (settings.edge) {
    case ABE_LEFT: return RECT{screen.left, screen.top, screen.left + t, screen.bottom};
    case ABE_TOP: return RECT{screen.left, screen.top, screen.right, screen.top + t};
    case ABE_RIGHT: return RECT{screen.right - t, screen.top, screen.right, screen.bottom};
    default: return RECT{screen.left, screen.bottom - t, screen.right, screen.bottom};
  }
}

void Taskbar::Show(const TaskbarSettings& settings, bool behindFullScreen) {
  RECT strip = StripFor(settings, ScreenBounds());
  RECT r = settings.autoHide ? HiddenRect(strip, settings.edge, settings.thickness) : strip;
  if (!hwnd_) {
    RegisterTaskbarClass();
    hwnd_ = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kTaskbarClass, "", WS_POPUP | WS_CLIPSIBLINGS, r.left,
                           r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
    layer_ = Layer::None;
    if (!hwnd_) return;
    TheDesktop().Require(hwnd_).otherProgram = true;
  }
  Layer layer = behindFullScreen ? Layer::Bottom : settings.alwaysOnTop ? Layer::Topmost : Layer::Normal;
  HWND insertAfter = layer == Layer::Bottom ? HWND_BOTTOM : layer == Layer::Topmost ? HWND_TOPMOST : HWND_NOTOPMOST;
  UINT flags = SWP_NOACTIVATE | SWP_SHOWWINDOW | (layer == layer_ ? SWP_NOZORDER : 0);
  layer_ = layer;  // before the move, whose messages may bring the taskbar here again
  // The shell moves its own window: no clock cost falls on the program.
  MoveWindowTo(hwnd_, insertAfter, r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
  if (!hwnd_) return;
  // The shell paints its window itself; nothing of it reaches the program's queue.
  ValidateRect(hwnd_, nullptr);
}

void Taskbar::Destroy() {
  HWND hwnd = hwnd_;
  Forget();
  if (!IsWindow(hwnd)) return;
  // Hidden first, so that DestroyWindow has no SetWindowPos to charge to the clock.
  MoveWindowTo(hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  DestroyWindow(hwnd);
}

void Taskbar::Forget() {
  hwnd_ = nullptr;
  layer_ = Layer::None;
}

}  // namespace sim
