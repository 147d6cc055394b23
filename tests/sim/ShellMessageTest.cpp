// SHAppBarMessage as a call: what it refuses, what it records, and the
// notifications the shell sends of its own accord.
#include <algorithm>
#include <cstring>

#include "ShellTestSupport.h"

namespace simtest {
namespace {

using ShellMessages = ShellTest;

TEST_F(ShellMessages, BadCallsAnswerZeroAndChangeNothing) {
  HWND a = NewBar("A");
  Dock(a, ABE_LEFT, 100);
  HWND stranger = Create("Stranger");
  HWND gone = Create("Gone");
  DestroyWindow(gone);
  sim::RunUntilIdle();
  ClearLog();
  std::vector<sim::AppBar> barsBefore = sim::RegisteredBars();
  RECT workBefore = WorkArea();

  // Each case names a call that must be refused, with the window, edge and lParam put into its
  // record.
  struct Case {
    const char* what;
    DWORD message;
    HWND hwnd;
    UINT edge;
    LPARAM lParam;
  } cases[] = {
      {"unknown message", 11, a, ABE_TOP, 0},
      {"far-off message", 0x1234, a, ABE_TOP, 0},
      {"ABM_NEW twice", ABM_NEW, a, 0, 0},
      {"ABM_NEW for no window", ABM_NEW, gone, 0, 0},
      {"ABM_NEW for a null window", ABM_NEW, nullptr, 0, 0},
      {"ABM_REMOVE of a window that is no bar", ABM_REMOVE, stranger, 0, 0},
      {"ABM_REMOVE of no window", ABM_REMOVE, gone, 0, 0},
      {"ABM_SETPOS of a window that is no bar", ABM_SETPOS, stranger, ABE_TOP, 0},
      {"ABM_QUERYPOS of no window", ABM_QUERYPOS, gone, ABE_TOP, 0},
      {"ABM_ACTIVATE of a window that is no bar", ABM_ACTIVATE, stranger, 0, 0},
      {"ABM_WINDOWPOSCHANGED of no window", ABM_WINDOWPOSCHANGED, gone, 0, 0},
      {"ABM_SETAUTOHIDEBAR for no window", ABM_SETAUTOHIDEBAR, gone, ABE_TOP, TRUE},
      {"ABM_SETSTATE for no window", ABM_SETSTATE, gone, 0, ABS_AUTOHIDE},
  };
  for (const Case& c : cases) {
    APPBARDATA data = Data(c.hwnd, c.edge, {0, 0, 1024, 768}, c.lParam);
    APPBARDATA before = data;
    EXPECT_EQ(Send(c.message, data), 0u) << c.what;
    // Comparing the raw bytes shows that no field of the record, including rc, was written by the
    // refused call.
    EXPECT_EQ(std::memcmp(&data, &before, sizeof data), 0) << c.what << ": the caller's record is left alone";
  }

  APPBARDATA wrongSize = Data(a, ABE_TOP, {0, 0, 1024, 768});
  // The sizes 36 and 48 are the record's two sizes on 32-bit and 64-bit builds; the check at 500
  // skips whichever one is this build's own, so only foreign or nonsense sizes are tried.
  for (DWORD size : {DWORD{0}, DWORD{36}, DWORD{48}, DWORD{sizeof(APPBARDATA) + 4}}) {
    if (size == sizeof(APPBARDATA)) continue;
    wrongSize.cbSize = size;
    EXPECT_EQ(Send(ABM_QUERYPOS, wrongSize), 0u) << "cbSize " << size;
    EXPECT_EQ(Send(ABM_REMOVE, wrongSize), 0u) << "cbSize " << size;
  }
  EXPECT_EQ(Box(wrongSize.rc), Box(RECT{0, 0, 1024, 768}));
  // A null record is refused too, and the process does not crash.
  EXPECT_EQ(SHAppBarMessage(ABM_REMOVE, nullptr), 0u);

  EXPECT_EQ(sim::RegisteredBars().size(), barsBefore.size());
  // a's left strip is still 100 wide, and it stops at the taskbar's top at 738.
  EXPECT_EQ(Box(StripOf(a)), Box(RECT{0, 0, 100, 738}));
  EXPECT_EQ(Box(WorkArea()), Box(workBefore));
  EXPECT_EQ(sim::AutoHideBar(ABE_TOP), nullptr);
  // Only the always-on-top bit is set, so the ABM_SETSTATE for the destroyed window did not turn
  // auto-hide on.
  EXPECT_EQ(Send(ABM_GETSTATE, nullptr), static_cast<UINT_PTR>(ABS_ALWAYSONTOP));
  sim::RunUntilIdle();
  EXPECT_TRUE(Notifications().empty());
}

TEST_F(ShellMessages, EveryCallIsRecordedAsPassedAndAsReturned) {
  HWND a = NewBar("A");
  sim::ClearAppBarCalls();
  APPBARDATA query = Data(a, ABE_TOP, {0, 0, 1024, 768}, 7);
  Send(ABM_QUERYPOS, query);
  SHAppBarMessage(ABM_ACTIVATE, nullptr);
  APPBARDATA small = Data(a, ABE_TOP, {0, 0, 1024, 768});
  // This sum is 36 when this build's record is 48 bytes and 48 when it is 36, so it is always the
  // size this build does not use.
  small.cbSize = 36 + 48 - sizeof(APPBARDATA);  // the other build's size
  Send(ABM_SETPOS, small);

  std::vector<sim::AppBarCall> calls = sim::AppBarCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].message, static_cast<DWORD>(ABM_QUERYPOS));
  EXPECT_TRUE(calls[0].hadData);
  EXPECT_EQ(calls[0].passed.hWnd, a);
  EXPECT_EQ(calls[0].passed.uCallbackMessage, kBarNotify);
  EXPECT_EQ(calls[0].passed.uEdge, static_cast<UINT>(ABE_TOP));
  EXPECT_EQ(calls[0].passed.lParam, 7);
  EXPECT_EQ(Box(calls[0].passed.rc), Box(RECT{0, 0, 1024, 768}));
  // The query for the top edge of the full screen comes back with its bottom pulled up from 768 to
  // the taskbar's top at 738.
  EXPECT_EQ(Box(calls[0].returned.rc), Box(RECT{0, 0, 1024, 738}));
  EXPECT_EQ(calls[0].result, 1u);

  EXPECT_EQ(calls[1].message, static_cast<DWORD>(ABM_ACTIVATE));
  // A null record is logged with hadData false; its passed and returned fields are left unchecked.
  EXPECT_FALSE(calls[1].hadData);
  EXPECT_EQ(calls[1].result, 0u);

  EXPECT_EQ(calls[2].message, static_cast<DWORD>(ABM_SETPOS));
  EXPECT_TRUE(calls[2].hadData);
  EXPECT_EQ(calls[2].passed.cbSize, small.cbSize);
  EXPECT_EQ(calls[2].passed.hWnd, nullptr) << "nothing past the size field of a record of another size is read";
  EXPECT_EQ(calls[2].result, 0u);

  sim::ClearAppBarCalls();
  EXPECT_TRUE(sim::AppBarCalls().empty());
}

TEST_F(ShellMessages, FullScreenWindowsComingToTheFrontAreAnnounced) {
  NewBar("A");
  NewBar("B");
  HWND other = Create("Other");
  HWND taskbar = sim::TaskbarWindow();
  ClearLog();

  // The window covers the 1024 x 768 screen exactly, which counts as full screen.
  HWND full = Create("Full", WS_POPUP | WS_VISIBLE, {0, 0, 1024, 768});
  sim::RunUntilIdle();
  EXPECT_EQ(Notifications(), (std::vector<std::string>{"A ABN_FULLSCREENAPP 1", "B ABN_FULLSCREENAPP 1"}));
  // The list runs from top to bottom, so the taskbar being last means it is now at the very
  // bottom.
  EXPECT_EQ(sim::TopLevelWindows().back(), taskbar) << "the taskbar steps behind it";
  // The point (500, 750) lies in the taskbar's strip from 738 to 768, which the full-screen window
  // now covers.
  EXPECT_NE(WindowFromPoint(POINT{500, 750}), taskbar);

  struct Step {
    const char* what;
    std::function<void()> act;
    bool open;
  } steps[] = {
      {"another window in front", [&] { SetActiveWindow(other); }, false},
      {"back in front", [&] { SetActiveWindow(full); }, true},
      {"no longer covering the screen", [&] { MoveWindow(full, 0, 0, 1024, 700, TRUE); }, false},
      {"covering it again", [&] { MoveWindow(full, -5, -5, 1040, 780, TRUE); }, true},
      {"hidden", [&] { ShowWindow(full, SW_HIDE); }, false},
  };
  for (const Step& step : steps) {
    ClearLog();
    step.act();
    sim::RunUntilIdle();
    // Each bar is told 1 when a full-screen window comes to the front and 0 when none is in front
    // any more.
    std::string lParam = step.open ? " 1" : " 0";
    EXPECT_EQ(Notifications(),
              (std::vector<std::string>{"A ABN_FULLSCREENAPP" + lParam, "B ABN_FULLSCREENAPP" + lParam}))
        << step.what;
  }
  EXPECT_TRUE(GetWindowLongPtr(taskbar, GWL_EXSTYLE) & WS_EX_TOPMOST) << "the taskbar is back on top";
  EXPECT_EQ(sim::TopLevelWindows().front(), taskbar);

  ClearLog();
  SetActiveWindow(other);
  MoveWindow(other, 10, 10, 200, 200, TRUE);
  sim::RunUntilIdle();
  // Moving and activating an ordinary window with no full-screen window open sends no notification
  // at all.
  EXPECT_TRUE(Notifications().empty()) << "nothing changed for full-screen windows";
}

TEST_F(ShellMessages, DriverNotificationsGoToEveryBar) {
  NewBar("A");
  NewBar("B");
  sim::RunUntilIdle();
  ClearLog();
  sim::NotifyFullScreenApp(true);
  sim::NotifyWindowArrange(true);
  sim::NotifyWindowArrange(false);
  sim::NotifyStateChange();
  sim::NotifyFullScreenApp(false);
  sim::RunUntilIdle();
  // Each driver call reaches A and then B before the next call's notifications, and both bars hear
  // them in the order the calls were made.
  EXPECT_EQ(Notifications(),
            (std::vector<std::string>{"A ABN_FULLSCREENAPP 1", "B ABN_FULLSCREENAPP 1", "A ABN_WINDOWARRANGE 1",
                                      "B ABN_WINDOWARRANGE 1", "A ABN_WINDOWARRANGE 0", "B ABN_WINDOWARRANGE 0",
                                      "A ABN_STATECHANGE 0", "B ABN_STATECHANGE 0", "A ABN_FULLSCREENAPP 0",
                                      "B ABN_FULLSCREENAPP 0"}));
  for (const Delivered& d : Log()) EXPECT_EQ(d.msg, kBarNotify) << "posted with each bar's own callback message";
}

TEST_F(ShellMessages, ActivatingABarKeepsAutoHideBarsAboveIt) {
  HWND hider = Create("Hider", WS_POPUP | WS_VISIBLE, {0, 0, 1024, 2}, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
  ASSERT_EQ(Send(ABM_SETAUTOHIDEBAR, hider, ABE_TOP, TRUE), 1u);
  HWND bar = Create("Bar", WS_POPUP | WS_VISIBLE, {0, 0, 1024, 40}, WS_EX_TOPMOST);
  ASSERT_EQ(Send(ABM_NEW, bar), 1u);
  auto above = [](HWND x, HWND y) {
    std::vector<HWND> z = sim::TopLevelWindows();
    return std::find(z.begin(), z.end(), x) < std::find(z.begin(), z.end(), y);
  };
  ASSERT_TRUE(above(bar, hider));

  // The auto-hide bar answers its move as a bar does; that call comes after the one that caused it.
  On(hider, WM_WINDOWPOSCHANGED, [hider](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    Send(ABM_WINDOWPOSCHANGED, hider);
    return std::nullopt;
  });
  sim::ClearAppBarCalls();
  EXPECT_EQ(Send(ABM_ACTIVATE, bar), 1u);
  // Activating a bar raises every auto-hide bar above it again.
  EXPECT_TRUE(above(hider, bar));
  EXPECT_EQ(GetActiveWindow(), bar) << "without taking the activation";
  std::vector<sim::AppBarCall> calls = sim::AppBarCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].message, static_cast<DWORD>(ABM_ACTIVATE));
  EXPECT_EQ(calls[1].message, static_cast<DWORD>(ABM_WINDOWPOSCHANGED));
  EXPECT_EQ(calls[1].result, 1u) << "an auto-hide bar's own report is taken and ignored";

  // SWP_NOACTIVATE lifts the bar to the top without activating it, so the next check comes from
  // the bar's own position report, not from activation.
  SetWindowPos(bar, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ASSERT_TRUE(above(bar, hider));
  EXPECT_EQ(Send(ABM_WINDOWPOSCHANGED, bar), 1u);
  // A bar's ABM_WINDOWPOSCHANGED raises the auto-hide bars above it the same way ABM_ACTIVATE
  // does.
  EXPECT_TRUE(above(hider, bar));
}

}  // namespace
}  // namespace simtest
