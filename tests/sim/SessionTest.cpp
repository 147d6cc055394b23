// Log-offs: every top-level window is asked and then told, and when the
// session ends the program ends with it, without another message.
#include "WindowTestSupport.h"
#include "platform/sim/drivers/ShellDriver.h"

namespace simtest {
namespace {

using Session = WindowTest;

constexpr LPARAM kLogOff = static_cast<LPARAM>(0x80000000u);

TEST_F(Session, ACancelledOrRefusedLogOffAsksEveryWindowThenLetsThemGoOn) {
  const struct {
    const char* name;
    bool cancel;
    bool refuse;
  } cases[] = {{"cancelled by the user", true, false}, {"refused by a window", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND a = Create("A");
    HWND b = Create("B", WS_POPUP);  // hidden windows are asked too
    HWND child = Create("C", WS_CHILD | WS_VISIBLE, {0, 0, 20, 20}, 0, a);
    if (c.refuse) On(b, WM_QUERYENDSESSION, [](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> { return FALSE; });
    sim::RunUntilIdle();
    ClearLog();
    EXPECT_FALSE(sim::LogOff(c.cancel));
    EXPECT_EQ(Trace({WM_QUERYENDSESSION, WM_ENDSESSION}),
              (std::vector<std::string>{"B WM_QUERYENDSESSION", "A WM_QUERYENDSESSION", "B WM_ENDSESSION",
                                        "A WM_ENDSESSION"}))
        << "top of the z-order first; children hear nothing";
    for (const Delivered& d : Log()) {
      if (d.msg == WM_QUERYENDSESSION || d.msg == WM_ENDSESSION) {
        EXPECT_EQ(d.lParam, kLogOff);
      }
      if (d.msg == WM_ENDSESSION) {
        EXPECT_EQ(d.wParam, WPARAM{FALSE});
      }
    }
    EXPECT_TRUE(IsWindow(a) && IsWindow(b) && IsWindow(child));
    PostMessage(a, WM_USER, 0, 0);
    EXPECT_EQ(sim::RunUntilIdle(), 1u) << "the program runs on";
    DestroyWindow(a);
    DestroyWindow(b);
    handlers_.clear();
  }
}

TEST_F(Session, AnEndedSessionEndsTheProgramWithoutAnotherMessage) {
  sim::SetTaskbar(ABE_BOTTOM, 30);
  HWND a = Create("A");
  HWND child = Create("C", WS_CHILD | WS_VISIBLE, {0, 0, 20, 20}, 0, a);
  HWND hidden = Create("H", WS_POPUP);
  SetTimer(a, 1, 100, nullptr);
  sim::RunUntilIdle();
  // What a program does on hearing the session ends: it asks to quit and
  // leaves work in its queue; none of it runs.
  On(a, WM_ENDSESSION, [&](HWND hwnd, UINT, WPARAM ending, LPARAM) -> std::optional<LRESULT> {
    if (ending) {
      PostMessage(hwnd, WM_USER, 0, 0);
      PostMessage(nullptr, WM_USER, 0, 0);  // to the thread
      PostQuitMessage(0);
    }
    return 0;
  });
  ClearLog();
  EXPECT_TRUE(sim::LogOff(false));
  EXPECT_EQ(
      Trace({WM_QUERYENDSESSION, WM_ENDSESSION, WM_DESTROY, WM_NCDESTROY, WM_USER}),
      (std::vector<std::string>{"H WM_QUERYENDSESSION", "A WM_QUERYENDSESSION", "H WM_ENDSESSION", "A WM_ENDSESSION"}));
  for (const Delivered& d : Log()) {
    if (d.msg == WM_ENDSESSION) {
      EXPECT_EQ(d.wParam, WPARAM{TRUE});
    }
  }
  EXPECT_FALSE(IsWindow(a));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(IsWindow(hidden));
  EXPECT_TRUE(IsWindow(sim::TaskbarWindow())) << "the shell is not the program";
  ClearLog();
  sim::Wait(1000);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) << "no queued message, quit or timer is left";
  EXPECT_TRUE(Log().empty());

  // The next program starts on a desktop that works as before.
  HWND next = Create("N");
  sim::RunUntilIdle();
  PostMessage(next, WM_USER, 0, 0);
  EXPECT_EQ(sim::RunUntilIdle(), 1u);
}

}  // namespace
}  // namespace simtest
