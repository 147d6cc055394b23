// The shell's taskbar: a real window on its strip, the first bar, settable by
// the driver, never the active window; and the buttons it shows.
#include <stdexcept>

#include "ShellTestSupport.h"

namespace simtest {
namespace {

using ShellTaskbar = ShellTest;

TEST_F(ShellTaskbar, AFreshDesktopHasTheTaskbarOnItsStrip) {
  // Returns the desktop to its defaults, which here must look the same as the fixture's bottom
  // taskbar of 30 pixels.
  sim::ResetDesktop();
  HWND taskbar = sim::TaskbarWindow();
  ASSERT_TRUE(IsWindow(taskbar));
  EXPECT_EQ(sim::ClassOf(taskbar), "Shell_TrayWnd");
  EXPECT_EQ(Box(WindowRectOf(taskbar)), Box(RECT{0, 738, 1024, 768}));
  EXPECT_TRUE(IsWindowVisible(taskbar));
  // The mask keeps just the two flags, so both must be set whatever other extended styles the
  // window has.
  EXPECT_EQ(GetWindowLongPtr(taskbar, GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW),
            WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
  EXPECT_EQ(sim::TopLevelWindows(), std::vector<HWND>{taskbar});
  EXPECT_EQ(WindowFromPoint(POINT{500, 750}), taskbar) << "the mouse hits it";
  EXPECT_EQ(Box(WorkArea()), Box(RECT{0, 0, 1024, 738}));
  ASSERT_EQ(sim::RegisteredBars().size(), 1u);
  EXPECT_EQ(sim::RegisteredBars()[0].hwnd, taskbar);

  // Edge 4 is none of the four. ABM_GETTASKBARPOS fills in both rc and uEdge itself.
  APPBARDATA data = Data(nullptr, 4);
  EXPECT_EQ(Send(ABM_GETTASKBARPOS, data), 1u);
  EXPECT_EQ(Box(data.rc), Box(RECT{0, 738, 1024, 768}));
  EXPECT_EQ(data.uEdge, static_cast<UINT>(ABE_BOTTOM));
  EXPECT_EQ(Send(ABM_GETSTATE, nullptr), static_cast<UINT_PTR>(ABS_ALWAYSONTOP));

  // The taskbar's work happens outside the program's queue and its clock, so setting it up leaves
  // nothing to run and no time passed.
  EXPECT_EQ(sim::RunUntilIdle(), 0u) << "nothing of the taskbar reaches the program's queue";
  EXPECT_EQ(GetTickCount(), 0u) << "nor does it cost the program's clock";
}

TEST_F(ShellTaskbar, TheDriverMovesRemovesAndRestoresIt) {
  HWND a = NewBar("A");
  ClearLog();
  sim::SetTaskbar(ABE_LEFT, 40);
  HWND taskbar = sim::TaskbarWindow();
  EXPECT_EQ(Box(WindowRectOf(taskbar)), Box(RECT{0, 0, 40, 768}));
  EXPECT_EQ(Box(WorkArea()), Box(RECT{40, 0, 1024, 768}));
  APPBARDATA query = Data(a, ABE_LEFT, {0, 0, 1024, 768});
  Send(ABM_QUERYPOS, query);
  EXPECT_EQ(Box(query.rc), Box(RECT{40, 0, 1024, 768}));
  // The second identical call changes nothing, so A hears of only the first move.
  sim::SetTaskbar(ABE_LEFT, 40);  // no change, no news
  sim::RunUntilIdle();
  EXPECT_EQ(Notifications(), std::vector<std::string>{"A ABN_POSCHANGED 0"});

  ClearLog();
  sim::RemoveTaskbar();
  EXPECT_EQ(sim::TaskbarWindow(), nullptr);
  EXPECT_FALSE(IsWindow(taskbar));
  EXPECT_EQ(Box(WorkArea()), Box(RECT{0, 0, 1024, 768}));
  // The one bar left registered is A.
  EXPECT_EQ(sim::RegisteredBars().size(), 1u);
  // The rectangle {1, 2, 3, 4} is a marker. With no taskbar the query fails and must leave it as
  // it was.
  APPBARDATA pos = Data(nullptr, 4, {1, 2, 3, 4});
  EXPECT_EQ(Send(ABM_GETTASKBARPOS, pos), 0u);
  EXPECT_EQ(Box(pos.rc), Box(RECT{1, 2, 3, 4}));
  EXPECT_EQ(Send(ABM_GETSTATE, nullptr), 0u);
  // With no taskbar, ABM_SETSTATE fails, and ABM_GETSTATE reports no options.
  EXPECT_EQ(Send(ABM_SETSTATE, a, 0, ABS_AUTOHIDE), 0u);
  sim::RunUntilIdle();
  EXPECT_EQ(Notifications(), std::vector<std::string>{"A ABN_POSCHANGED 0"});

  sim::SetTaskbar(ABE_TOP, 25);
  ASSERT_EQ(sim::RegisteredBars().size(), 2u);
  // A new taskbar goes to the front of the registrations, so it takes precedence over A, which
  // registered earlier.
  EXPECT_EQ(sim::RegisteredBars()[0].hwnd, sim::TaskbarWindow()) << "registered ahead of every bar again";
  EXPECT_EQ(Box(WorkArea()), Box(RECT{0, 25, 1024, 768}));

  // The driver rejects an edge outside the four and a negative thickness.
  EXPECT_THROW(sim::SetTaskbar(4, 30), std::invalid_argument);
  EXPECT_THROW(sim::SetTaskbar(ABE_TOP, -1), std::invalid_argument);
}

TEST_F(ShellTaskbar, SetStateChangesTheTaskbarsOptions) {
  HWND a = NewBar("A");
  HWND taskbar = sim::TaskbarWindow();
  ClearLog();
  // State 0 drops always-on-top. The strip stays, so the work area keeps its 30-pixel cut, and
  // bars hear ABN_STATECHANGE rather than a position change.
  EXPECT_EQ(Send(ABM_SETSTATE, a, 0, 0), 1u);
  EXPECT_EQ(Send(ABM_GETSTATE, nullptr), 0u);
  EXPECT_FALSE(GetWindowLongPtr(taskbar, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(Box(WorkArea()), Box(RECT{0, 0, 1024, 738})) << "only always-on-top changed";
  sim::RunUntilIdle();
  EXPECT_EQ(Notifications(), std::vector<std::string>{"A ABN_STATECHANGE 0"});

  EXPECT_EQ(Send(ABM_SETSTATE, a, 0, ABS_AUTOHIDE | ABS_ALWAYSONTOP), 1u);
  EXPECT_EQ(Send(ABM_GETSTATE, nullptr), static_cast<UINT_PTR>(ABS_AUTOHIDE | ABS_ALWAYSONTOP));
  EXPECT_TRUE(GetWindowLongPtr(taskbar, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // With auto-hide on, the taskbar gives up its strip, so the work area becomes the whole screen.
  EXPECT_EQ(Box(WorkArea()), Box(RECT{0, 0, 1024, 768}));
}

TEST_F(ShellTaskbar, FollowsTheScreenSize) {
  NewBar("A");
  ClearLog();
  // The taskbar keeps its 30 pixels at the new bottom: 600 - 30 = 570.
  sim::SetScreenSize(800, 600);
  EXPECT_EQ(Box(WindowRectOf(sim::TaskbarWindow())), Box(RECT{0, 570, 800, 600}));
  EXPECT_EQ(Box(WorkArea()), Box(RECT{0, 0, 800, 570}));
  sim::RunUntilIdle();
  EXPECT_EQ(Notifications(), std::vector<std::string>{"A ABN_POSCHANGED 0"});
}

TEST_F(ShellTaskbar, NeverTakesTheActivation) {
  HWND taskbar = sim::TaskbarWindow();
  HWND a = Create("A");
  SetActiveWindow(a);
  // A mouse click on the taskbar does not activate it, so A stays the active window.
  EXPECT_EQ(
      SendMessage(taskbar, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(taskbar), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
      MA_NOACTIVATE);
  DestroyWindow(a);
  EXPECT_EQ(GetActiveWindow(), nullptr) << "closing the last window does not activate the taskbar";
  // WM_CLOSE sent by a program leaves the taskbar window in place.
  SendMessage(taskbar, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(taskbar)) << "programs cannot close it";
}

TEST_F(ShellTaskbar, DestroyingItsWindowRemovesIt) {
  NewBar("A");
  ClearLog();
  // Destroying the window removes the taskbar as RemoveTaskbar does: it frees the strip, clears
  // the state and notifies the bars.
  DestroyWindow(sim::TaskbarWindow());
  EXPECT_EQ(sim::TaskbarWindow(), nullptr);
  EXPECT_EQ(Box(WorkArea()), Box(RECT{0, 0, 1024, 768}));
  EXPECT_EQ(Send(ABM_GETSTATE, nullptr), 0u);
  sim::RunUntilIdle();
  EXPECT_EQ(Notifications(), std::vector<std::string>{"A ABN_POSCHANGED 0"});
  // A destroyed taskbar can be set again.
  sim::SetTaskbar(ABE_BOTTOM, 30);
  EXPECT_TRUE(IsWindow(sim::TaskbarWindow()));
}

TEST_F(ShellTaskbar, ButtonsAreForVisibleAppWindows) {
  HWND plain = Create("Plain");
  HWND tool = Create("Tool", WS_POPUP | WS_VISIBLE, {0, 0, 10, 10}, WS_EX_TOOLWINDOW);
  HWND toolApp = Create("ToolApp", WS_POPUP | WS_VISIBLE, {0, 0, 10, 10}, WS_EX_TOOLWINDOW | WS_EX_APPWINDOW);
  HWND owned = Create("Owned", WS_POPUP | WS_VISIBLE, {0, 0, 10, 10}, 0, plain);
  HWND ownedApp = Create("OwnedApp", WS_POPUP | WS_VISIBLE, {0, 0, 10, 10}, WS_EX_APPWINDOW, plain);
  HWND noActivate = Create("NoActivate", WS_POPUP | WS_VISIBLE, {0, 0, 10, 10}, WS_EX_NOACTIVATE);
  HWND hidden = Create("Hidden", WS_OVERLAPPEDWINDOW);
  HWND later = Create("Later");
  (void)tool, (void)owned, (void)noActivate;

  SetActiveWindow(plain);  // the z-order changes, the buttons' order does not
  // Plain, toolApp, ownedApp and later get buttons: a plain window, or a tool or owned window that
  // has WS_EX_APPWINDOW. Tool, owned, noActivate and hidden do not. Activating plain changes no
  // button position.
  EXPECT_EQ(sim::TaskbarButtons(), (std::vector<HWND>{plain, toolApp, ownedApp, later}));
  ShowWindow(hidden, SW_SHOW);
  ShowWindow(later, SW_HIDE);
  // A window gets a button when it is shown and loses it when hidden. Hidden takes the place of
  // later at the end.
  EXPECT_EQ(sim::TaskbarButtons(), (std::vector<HWND>{plain, toolApp, ownedApp, hidden}));
}

}  // namespace
}  // namespace simtest
