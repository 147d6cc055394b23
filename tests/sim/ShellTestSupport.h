// A fixture for tests of the shell's appbar service: the default taskbar, and
// test windows that register as bars, dock the way a well-behaved bar does and
// log the notifications they get.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/sim/drivers/ShellDriver.h"

namespace simtest {

// The callback message every test bar registers with.
constexpr UINT kBarNotify = WM_APP + 1;

// RECTs compare and print as tuples.
inline std::tuple<LONG, LONG, LONG, LONG> Box(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

class ShellTest : public WindowTest {
 protected:
  void SetUp() override;

  static APPBARDATA Data(HWND hwnd, UINT edge = ABE_LEFT, RECT rc = {}, LPARAM lParam = 0);
  static UINT_PTR Send(DWORD message, APPBARDATA& data) { return SHAppBarMessage(message, &data); }
  static UINT_PTR Send(DWORD message, HWND hwnd, UINT edge = ABE_LEFT, LPARAM lParam = 0);

  // A visible window registered as a bar with kBarNotify.
  HWND NewBar(const char* name);
  // Asks for the whole screen on `edge`, keeps `thickness` pixels of the
  // answer from that edge and sets it; returns the strip granted.
  static RECT Dock(HWND bar, UINT edge, int thickness);
  // From now on the bar docks again on each ABN_POSCHANGED.
  void FollowPositionChanges(HWND bar, UINT edge, int thickness);
  // The notifications bars received, oldest first, as "name CODE lParam".
  std::vector<std::string> Notifications() const;

  static RECT WorkArea();
  static RECT StripOf(HWND bar);  // as the shell recorded it
};

}  // namespace simtest
