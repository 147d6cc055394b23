/*
 * Implements the ShellTest fixture that the shell tests share. SetUp puts a 30-pixel taskbar at
 * the bottom. Data and Send build APPBARDATA and pass it to SHAppBarMessage. NewBar, Dock and
 * FollowPositionChanges make a test window behave as a registered bar that re-docks when told.
 * Notifications, WorkArea and StripOf read back what the shell and the windows recorded, through
 * the log and the names that WindowTest keeps.
 */
#include "ShellTestSupport.h"

#include <map>

namespace simtest {

void ShellTest::SetUp() {
  WindowTest::SetUp();
  // Every shell test starts with a 30-pixel bottom taskbar, which is the taskbar the tests'
  // expected rectangles count on.
  sim::SetTaskbar(ABE_BOTTOM, 30);
}

APPBARDATA ShellTest::Data(HWND hwnd, UINT edge, RECT rc, LPARAM lParam) {
  APPBARDATA data{};
  data.cbSize = sizeof data;
  data.hWnd = hwnd;
  // Every test bar uses kBarNotify, so Notifications can pick the bars' callbacks out of the log
  // by that message alone.
  data.uCallbackMessage = kBarNotify;
  data.uEdge = edge;
  data.rc = rc;
  data.lParam = lParam;
  return data;
}

UINT_PTR ShellTest::Send(DWORD message, HWND hwnd, UINT edge, LPARAM lParam) {
  // Used where no rectangle matters. The edge and lParam default to ABE_LEFT and 0, which fits
  // messages such as ABM_NEW, ABM_REMOVE and ABM_GETSTATE.
  APPBARDATA data = Data(hwnd, edge, RECT{}, lParam);
  return Send(message, data);
}

HWND ShellTest::NewBar(const char* name) {
  // The window starts at 300..400. Its own placement plays no part, because docking records a
  // strip with the shell and does not move the window.
  HWND bar = Create(name, WS_POPUP | WS_VISIBLE, {300, 300, 400, 400});
  EXPECT_EQ(Send(ABM_NEW, bar), 1u);
  return bar;
}

RECT ShellTest::Dock(HWND bar, UINT edge, int thickness) {
  // Always proposes the primary screen from its current metrics. For a bar on another monitor, the
  // tests use their own helper.
  APPBARDATA data = Data(bar, edge, {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
  Send(ABM_QUERYPOS, data);
  RECT& r = data.rc;
  switch (edge) {
    case ABE_LEFT: r.right = r.left + thickness; break;
    case ABE_TOP: r.bottom = r.top + thickness; break;
    case ABE_RIGHT: r.left = r.right - thickness; break;
    // Any edge that is not left, top or right is treated as the bottom. For example, a thickness
    // of 40 on a 738 answer gives 698..738.
    default: r.top = r.bottom - thickness; break;
  }
  Send(ABM_SETPOS, data);
  return data.rc;
}

void ShellTest::FollowPositionChanges(HWND bar, UINT edge, int thickness) {
  // The handler captures by value, so it outlives the caller's arguments. It calls Dock inside the
  // notification, so a re-dock can itself cause more notifications.
  On(bar, kBarNotify, [=](HWND, UINT, WPARAM code, LPARAM) -> std::optional<LRESULT> {
    if (code == ABN_POSCHANGED) Dock(bar, edge, thickness);
    // Returns a handled result for every kBarNotify code, not just for ABN_POSCHANGED.
    return 0;
  });
}

std::vector<std::string> ShellTest::Notifications() const {
  static const std::map<WPARAM, std::string> codes = {{ABN_STATECHANGE, "ABN_STATECHANGE"},
                                                      {ABN_POSCHANGED, "ABN_POSCHANGED"},
                                                      {ABN_FULLSCREENAPP, "ABN_FULLSCREENAPP"},
                                                      {ABN_WINDOWARRANGE, "ABN_WINDOWARRANGE"}};
  std::vector<std::string> out;
  for (const Delivered& d : Log()) {
    if (d.msg != kBarNotify) continue;
    auto name = names_.find(d.hwnd);
    // A code not in the table prints as its number, and a window without a name prints as "?".
    auto code = codes.find(d.wParam);
    out.push_back((name != names_.end() ? name->second : "?") + " " +
                  (code != codes.end() ? code->second : std::to_string(d.wParam)) + " " + std::to_string(d.lParam));
  }
  return out;
}

RECT ShellTest::WorkArea() {
  RECT r{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

RECT ShellTest::StripOf(HWND bar) {
  for (const sim::AppBar& b : sim::RegisteredBars())
    if (b.hwnd == bar) return b.positioned ? b.rect : RECT{};
  ADD_FAILURE() << "not a registered bar";
  return RECT{};
}

}  // namespace simtest
