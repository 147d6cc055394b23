// The shell on several monitors: bars fit against the bars of their own
// monitor, each monitor has its work area and its auto-hide edges, display
// changes and a restarting shell, and other programs' bars.
#include "../RectComparison.h"
#include "ShellTestSupport.h"

namespace simtest {
namespace {

// The primary with the taskbar at the bottom, and a second monitor on its
// left in negative coordinates.
class ShellMonitors : public ShellTest {
 protected:
  // The base SetUp runs first so the taskbar sits on the primary before the second monitor
  // arrives; running until idle drains the display-change broadcasts, and clearing the log leaves
  // each test only its own messages.
  void SetUp() override {
    ShellTest::SetUp();
    second_ = sim::AddMonitor(kSecond);
    sim::RunUntilIdle();
    ClearLog();
  }
  // Returns the monitor's rcWork. The result of GetMonitorInfo is not checked, so a failed call
  // returns the zeroed rectangle.
  static RECT MonitorWork(HMONITOR m) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfo(m, &info);
    return info.rcWork;
  }
  // Asks for `edge` of `screen`, keeps `thickness` pixels and sets it.
  static RECT DockOn(HWND bar, RECT screen, UINT edge, int thickness) {
    // Unlike Dock, which always proposes the primary screen's size, this proposes any monitor's
    // rectangle. For example, kSecond with ABE_BOTTOM and 40 comes back from the query as {-800,
    // 0, 0, 600}, and the top becomes 600 - 40 = 560. An edge outside the four leaves the answer
    // as the query gave it.
    APPBARDATA data = Data(bar, edge, screen);
    Send(ABM_QUERYPOS, data);
    RECT& r = data.rc;
    if (edge == ABE_LEFT) r.right = r.left + thickness;
    if (edge == ABE_TOP) r.bottom = r.top + thickness;
    if (edge == ABE_RIGHT) r.left = r.right - thickness;
    if (edge == ABE_BOTTOM) r.top = r.bottom - thickness;
    Send(ABM_SETPOS, data);
    return data.rc;
  }
  // The broadcasts a test window got, in order.
  std::vector<std::string> BroadcastsTo(HWND hwnd) const {
    std::vector<std::string> out;
    // The same string always registers to the same message id, so this matches the id that the
    // shell broadcasts.
    const UINT taskbarCreated = RegisterWindowMessage("TaskbarCreated");
    for (const Delivered& d : Log()) {
      if (d.hwnd != hwnd) continue;
      if (d.msg == WM_DISPLAYCHANGE) out.push_back("WM_DISPLAYCHANGE");
      // Only the setting change that carries SPI_SETWORKAREA counts; any other WM_SETTINGCHANGE is
      // skipped.
      if (d.msg == WM_SETTINGCHANGE && d.wParam == SPI_SETWORKAREA) out.push_back("SPI_SETWORKAREA");
      if (d.msg == taskbarCreated) out.push_back("TaskbarCreated");
    }
    return out;
  }
  // kPrimary is the fixture's default screen. kSecond is 800 by 600 and ends at x = 0, so it
  // touches the primary's left side.
  static constexpr RECT kPrimary{0, 0, 1024, 768};
  static constexpr RECT kSecond{-800, 0, 0, 600};
  HMONITOR second_ = nullptr;
};

// A is on the second monitor, so the primary taskbar does not cut it. B is on the primary and
// stops at the taskbar's top, 738. C docks after A on the second monitor, so A's top, 560, ends C.
TEST_F(ShellMonitors, BarsFitAgainstTheBarsOfTheirOwnMonitorOnly) {
  HWND a = NewBar("A"), b = NewBar("B"), c = NewBar("C");
  EXPECT_EQ(DockOn(a, kSecond, ABE_BOTTOM, 40), (RECT{-800, 560, 0, 600})) << "the taskbar is on the other monitor";
  EXPECT_EQ(DockOn(b, kPrimary, ABE_LEFT, 50), (RECT{0, 0, 50, 738})) << "the taskbar counts, A does not";
  EXPECT_EQ(DockOn(c, kSecond, ABE_LEFT, 30), (RECT{-800, 0, -770, 560}));

  // C takes the left 30 pixels, so the left edge is -800 + 30 = -770. A takes the bottom 40, so
  // the bottom is 600 - 40 = 560.
  EXPECT_EQ(MonitorWork(second_), (RECT{-770, 0, 0, 560}));
  EXPECT_EQ(WorkArea(), (RECT{50, 0, 1024, 738})) << "SPI_GETWORKAREA is the primary's";
  EXPECT_EQ(MonitorWork(sim::DisplayMonitors().front()), WorkArea());
}

TEST_F(ShellMonitors, EachMonitorHasItsOwnAutoHideEdges) {
  HWND a = NewBar("A"), b = NewBar("B");
  // The last argument, TRUE, becomes lParam and asks to claim the edge; FALSE releases it. The
  // monitor is chosen from the rectangle, not from the window.
  APPBARDATA onSecond = Data(a, ABE_LEFT, RECT{-800, 0, -790, 600}, TRUE);
  APPBARDATA onPrimary = Data(b, ABE_LEFT, RECT{0, 0, 10, 768}, TRUE);
  EXPECT_EQ(Send(ABM_SETAUTOHIDEBAREX, onSecond), 1u);
  EXPECT_EQ(Send(ABM_SETAUTOHIDEBAREX, onPrimary), 1u) << "the same edge of another monitor is free";
  EXPECT_EQ(sim::AutoHideBar(ABE_LEFT, second_), a);
  EXPECT_EQ(sim::AutoHideBar(ABE_LEFT), b);

  // No window is given. The one-pixel rectangle lies inside kSecond, so the EX query answers for
  // the second monitor's left edge.
  APPBARDATA ask = Data(nullptr, ABE_LEFT, RECT{-400, 300, -399, 301});
  EXPECT_EQ(Send(ABM_GETAUTOHIDEBAREX, ask), reinterpret_cast<UINT_PTR>(a));
  EXPECT_EQ(Send(ABM_GETAUTOHIDEBAR, nullptr, ABE_LEFT), reinterpret_cast<UINT_PTR>(b)) << "plain: the primary";
  onPrimary.hWnd = a;
  // A already holds the left edge of the second monitor, but the refusal here comes from B holding
  // the primary's left edge.
  EXPECT_EQ(Send(ABM_SETAUTOHIDEBAREX, onPrimary), 0u) << "taken on that monitor";
  EXPECT_EQ(Send(ABM_SETAUTOHIDEBAR, b, ABE_LEFT, FALSE), 1u) << "plain release on the primary";
  onSecond.lParam = FALSE;
  EXPECT_EQ(Send(ABM_SETAUTOHIDEBAREX, onSecond), 1u);
  EXPECT_EQ(sim::AutoHideBar(ABE_LEFT, second_), nullptr);
}

TEST_F(ShellMonitors, AMonitorThatGoesTakesItsReservationsAndMovesNothing) {
  HWND a = NewBar("A"), b = NewBar("B"), plain = Create("Plain", WS_POPUP | WS_VISIBLE, {-500, 100, -300, 200});
  DockOn(a, kSecond, ABE_TOP, 40);
  DockOn(b, kPrimary, ABE_TOP, 40);
  // The claim's rectangle lies on the second monitor, so B's auto-hide claim belongs there even
  // though B's strip is on the primary.
  APPBARDATA claim = Data(b, ABE_RIGHT, RECT{-10, 0, 0, 600}, TRUE);
  ASSERT_EQ(Send(ABM_SETAUTOHIDEBAREX, claim), 1u);
  sim::RunUntilIdle();
  ClearLog();

  // Removing the monitor drops A's strip and B's right-edge claim, yet both bars stay registered.
  sim::RemoveMonitor(second_);
  sim::RunUntilIdle();
  EXPECT_EQ(StripOf(a), (RECT{})) << "still registered, holding nothing";
  EXPECT_EQ(StripOf(b), (RECT{0, 0, 1024, 40}));
  EXPECT_EQ(sim::AutoHideBar(ABE_RIGHT), nullptr) << "the claim was on the monitor that went";
  EXPECT_FALSE(sim::RegisteredBars().empty());
  EXPECT_EQ(WindowRectOf(plain), (RECT{-500, 100, -300, 200})) << "Windows moves nothing itself";
  // B's strip did not change, so B is not told. Every window, bar or not, still gets both
  // broadcasts, in that order.
  EXPECT_EQ(Notifications(), std::vector<std::string>{"A ABN_POSCHANGED 0"}) << "only the bar whose strip went";
  for (HWND w : {a, b, plain})
    EXPECT_EQ(BroadcastsTo(w), (std::vector<std::string>{"WM_DISPLAYCHANGE", "SPI_SETWORKAREA"}));

  // A monitor that comes changes no work area of the others; its own is new.
  ClearLog();
  // The new monitor lies to the right of the primary and holds no bars, so its work area is its
  // whole rectangle.
  HMONITOR third = sim::AddMonitor(RECT{1024, 0, 1624, 400});
  sim::RunUntilIdle();
  EXPECT_EQ(MonitorWork(third), (RECT{1024, 0, 1624, 400}));
  EXPECT_EQ(Notifications(), std::vector<std::string>{});
}

TEST_F(ShellMonitors, TheShellRestartsForgettingEveryBar) {
  HWND a = NewBar("A"), b = NewBar("B");
  DockOn(a, kPrimary, ABE_TOP, 40);
  ASSERT_EQ(Send(ABM_SETAUTOHIDEBAR, b, ABE_LEFT, TRUE), 1u);
  HWND oldTaskbar = sim::TaskbarWindow();
  sim::RunUntilIdle();
  ClearLog();

  // The old taskbar window is destroyed, every registration and claim is dropped, and a new
  // taskbar registers alone.
  sim::RestartShell();
  EXPECT_FALSE(IsWindow(oldTaskbar));
  ASSERT_NE(sim::TaskbarWindow(), nullptr);
  ASSERT_EQ(sim::RegisteredBars().size(), 1u) << "only the new taskbar";
  EXPECT_EQ(sim::RegisteredBars().front().hwnd, sim::TaskbarWindow());
  EXPECT_EQ(sim::AutoHideBar(ABE_LEFT), nullptr);
  // A's top strip is gone after the restart, so only the new taskbar's 30 pixels are taken from
  // the primary.
  EXPECT_EQ(WorkArea(), (RECT{0, 0, 1024, 738}));
  // ABM_SETPOS from a window that is not registered fails with 0 and sends no notification.
  EXPECT_EQ(Send(ABM_SETPOS, a), 0u) << "a bar must register again";
  sim::RunUntilIdle();
  EXPECT_EQ(Notifications(), std::vector<std::string>{});
  // Each window gets the work-area change before TaskbarCreated, which is the message a bar can
  // use to register again.
  for (HWND w : {a, b}) EXPECT_EQ(BroadcastsTo(w), (std::vector<std::string>{"SPI_SETWORKAREA", "TaskbarCreated"}));
}

TEST_F(ShellMonitors, AnotherProgramsBarFollowsTheProtocol) {
  HWND ours = NewBar("Ours");
  DockOn(ours, kSecond, ABE_LEFT, 30);
  HWND theirs = sim::AddOtherProgramBar("theirs", ABE_LEFT, 50, second_);
  sim::RunUntilIdle();
  // Our bar came first and holds -800..-770, so the other program's 50-pixel bar sits at
  // -770..-720.
  EXPECT_EQ(WindowRectOf(theirs), (RECT{-770, 0, -720, 600})) << "beside the bar that came first";
  EXPECT_EQ(MonitorWork(second_), (RECT{-720, 0, 0, 600}));
  HWND bottom = sim::AddOtherProgramBar("bottom", ABE_BOTTOM, 20, sim::DisplayMonitors().front());
  // The primary's taskbar starts at 738, so a 20-pixel bottom bar gets 718..738.
  EXPECT_EQ(WindowRectOf(bottom), (RECT{0, 718, 1024, 738})) << "its full thickness, above the taskbar";

  // The earlier bar goes: the other program's bar hears of it and moves up to the edge.
  Send(ABM_REMOVE, ours);
  sim::RunUntilIdle();
  // Once our bar is gone, the same 50 pixels start from the monitor's edge: -800..-750.
  EXPECT_EQ(WindowRectOf(theirs), (RECT{-800, 0, -750, 600}));

  // After a restart it registers again and keeps its place.
  sim::RestartShell();
  sim::RunUntilIdle();
  // The other program's bar registers again after the restart, so the second monitor keeps its
  // 50-pixel cut.
  EXPECT_EQ(MonitorWork(second_), (RECT{-750, 0, 0, 600}));

  sim::RemoveOtherProgramBar(theirs);
  EXPECT_FALSE(IsWindow(theirs));
  EXPECT_EQ(MonitorWork(second_), kSecond);
  // Only bars added through AddOtherProgramBar can be removed this way, and a thickness of 0 is
  // rejected.
  EXPECT_THROW(sim::RemoveOtherProgramBar(ours), std::invalid_argument);
  EXPECT_THROW(sim::AddOtherProgramBar("x", ABE_LEFT, 0, second_), std::invalid_argument);
}

}  // namespace
}  // namespace simtest
