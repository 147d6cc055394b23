/*
 * A test fixture with one registered window class whose procedure is Proc. Proc records each
 * message in log_, runs a handler that On hooked for that window and message, and otherwise falls
 * back to DefWindowProc. Proc is a static window procedure, so it reaches the running fixture
 * through the file-level current pointer, which SetUp sets and TearDown clears. While current is
 * null, messages go straight to DefWindowProc unrecorded. names_ maps handles to the names given
 * at creation so that Trace can print readable lines.
 */
#include "WindowTestSupport.h"

#include "platform/sim/drivers/ShellDriver.h"

namespace simtest {

namespace {
// The fixture whose log and handlers Proc uses; null outside SetUp..TearDown.
WindowTest* current = nullptr;
}

std::string MessageName(UINT msg) {
  static const std::map<UINT, std::string> names = {
      {WM_ACTIVATE, "WM_ACTIVATE"},
      {WM_NCACTIVATE, "WM_NCACTIVATE"},
      {WM_SETFOCUS, "WM_SETFOCUS"},
      {WM_KILLFOCUS, "WM_KILLFOCUS"},
      {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
      {WM_DESTROY, "WM_DESTROY"},
      {WM_NCDESTROY, "WM_NCDESTROY"},
      {WM_CREATE, "WM_CREATE"},
      {WM_NCCREATE, "WM_NCCREATE"},
      {WM_TIMER, "WM_TIMER"},
      {WM_USER, "WM_USER"},
      {WM_USER + 1, "WM_USER+1"},
      {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
      {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
      {WM_MOVE, "WM_MOVE"},
      {WM_SIZE, "WM_SIZE"},
      {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
      {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
      {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
      {WM_PAINT, "WM_PAINT"},
      {WM_QUERYENDSESSION, "WM_QUERYENDSESSION"},
      {WM_ENDSESSION, "WM_ENDSESSION"},
      {WM_GETDPISCALEDSIZE, "WM_GETDPISCALEDSIZE"},
      {WM_DPICHANGED, "WM_DPICHANGED"},
  };
  auto it = names.find(msg);
  return it != names.end() ? it->second : "0x" + std::to_string(msg);
}

void WindowTest::SetUp() {
  sim::ResetDesktop();
  // Window-manager tests start from an empty desktop; the shell's tests put the taskbar back.
  sim::RemoveTaskbar();
  // current is set before any window exists, so messages sent during creation are recorded too.
  current = this;
  WNDCLASSEX wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &WindowTest::Proc;
  wc.lpszClassName = "SimTestWindow";
  // The class is registered in every SetUp, after ResetDesktop; a failure stops the test before it
  // runs.
  ASSERT_NE(RegisterClassEx(&wc), 0);
}

void WindowTest::TearDown() {
  // Windows are destroyed while current is still set, so their destroy messages are still logged
  // and hooked.
  for (HWND h : sim::TopLevelWindows()) DestroyWindow(h);
  current = nullptr;
  sim::ResetDesktop();
}

HWND WindowTest::CreateOfClass(const char* className, const char* name, DWORD style, RECT r, DWORD exStyle,
                               HWND parent) {
  // CreateWindowEx takes width and height, which are derived from the RECT's edges.
  HWND h = CreateWindowEx(exStyle, className, name, style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                          nullptr, nullptr, nullptr);
  names_[h] = name;
  return h;
}

std::vector<std::string> WindowTest::Trace(std::initializer_list<UINT> kinds, std::string (*messageName)(UINT)) const {
  std::vector<std::string> out;
  // The outer loop walks the log, so lines come out in delivery order whatever order kinds is
  // given in. Windows with no recorded name print as "?".
  for (const Delivered& d : log_) {
    for (UINT k : kinds) {
      if (d.msg != k) continue;
      auto it = names_.find(d.hwnd);
      out.push_back((it != names_.end() ? it->second : std::string("?")) + " " + messageName(d.msg));
    }
  }
  return out;
}

LRESULT CALLBACK WindowTest::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (current) {
    current->log_.push_back({hwnd, msg, wParam, lParam});
    auto it = current->handlers_.find({hwnd, msg});
    if (it != current->handlers_.end()) {
      // A copy is called because the handler may call On for its own key, which would destroy the
      // stored function while it runs.
      Handler handler = it->second;  // the handler may replace itself
      // A handler returning nullopt lets the message continue to DefWindowProc.
      if (auto result = handler(hwnd, msg, wParam, lParam)) return *result;
    }
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace simtest
