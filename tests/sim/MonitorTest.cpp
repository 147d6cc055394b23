// Monitors: where they lie, how a point, a rectangle or a window finds one,
// what GetMonitorInfo and the virtual-screen metrics say, and the cursor
// staying on them.
#include "../RectComparison.h"
#include "WindowTestSupport.h"

namespace simtest {
namespace {

// The primary (1024 x 768) with a larger monitor on its left, in negative
// coordinates, and a smaller one on its right, top-aligned.
class Monitors : public WindowTest {
 protected:
  // The fixture's primary is the first monitor the simulation lists; adding left and then right
  // fixes the order in which the tests below expect enumeration and device numbers.
  void SetUp() override {
    WindowTest::SetUp();
    left_ = sim::AddMonitor(RECT{-1280, -100, 0, 924});
    right_ = sim::AddMonitor(RECT{1024, 0, 1824, 600});
    primary_ = sim::DisplayMonitors().front();
  }
  // cbSize must be set before the call; a failed call is only reported, so the record is still
  // returned.
  static MONITORINFOEX Info(HMONITOR m) {
    MONITORINFOEX info{};
    info.cbSize = sizeof info;
    EXPECT_TRUE(GetMonitorInfo(m, &info));
    return info;
  }
  HMONITOR primary_ = nullptr, left_ = nullptr, right_ = nullptr;
};

// Receives the vector through the LPARAM and appends each monitor with its rectangle; returning
// TRUE keeps the enumeration going.
BOOL CALLBACK Collect(HMONITOR m, HDC, LPRECT r, LPARAM data) {
  reinterpret_cast<std::vector<std::pair<HMONITOR, RECT>>*>(data)->push_back({m, *r});
  return TRUE;
}

TEST_F(Monitors, EnumeratedInOrderWithNamesWorkAreasAndTheVirtualScreen) {
  std::vector<std::pair<HMONITOR, RECT>> seen;
  ASSERT_TRUE(EnumDisplayMonitors(nullptr, nullptr, &Collect, reinterpret_cast<LPARAM>(&seen)));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], std::make_pair(primary_, RECT{0, 0, 1024, 768}));
  EXPECT_EQ(seen[1], std::make_pair(left_, RECT{-1280, -100, 0, 924}));
  EXPECT_EQ(seen[2], std::make_pair(right_, RECT{1024, 0, 1824, 600}));

  // A clip rectangle narrows both the list and the rectangles passed.
  seen.clear();
  const RECT clip{-10, 500, 10, 900};
  EnumDisplayMonitors(nullptr, &clip, &Collect, reinterpret_cast<LPARAM>(&seen));
  ASSERT_EQ(seen.size(), 2u);
  // The clip meets the primary in {0, 500, 10, 768} and the left monitor in {-10, 500, 0, 900};
  // the right monitor starts at x 1024 and is left out.
  EXPECT_EQ(seen[0].second, (RECT{0, 500, 10, 768}));
  EXPECT_EQ(seen[1].second, (RECT{-10, 500, 0, 900}));

  MONITORINFOEX primary = Info(primary_), left = Info(left_);
  EXPECT_STREQ(primary.szDevice, "\\\\.\\DISPLAY1");
  EXPECT_STREQ(left.szDevice, "\\\\.\\DISPLAY2");
  EXPECT_EQ(primary.dwFlags, static_cast<DWORD>(MONITORINFOF_PRIMARY));
  EXPECT_EQ(left.dwFlags, 0u);
  EXPECT_EQ(left.rcWork, left.rcMonitor) << "no bar keeps anything there";
  MONITORINFO plain{};
  plain.cbSize = sizeof plain;
  EXPECT_TRUE(GetMonitorInfo(right_, &plain)) << "the short record is answered too";
  // A size one byte larger than either record is refused.
  plain.cbSize = sizeof plain + 1;
  EXPECT_FALSE(GetMonitorInfo(right_, &plain));

  EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), -1280);
  EXPECT_EQ(GetSystemMetrics(SM_YVIRTUALSCREEN), -100);
  // The union runs from x -1280 to 1824 and from y -100 to 924, so it is 3104 wide and 1024 high.
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 1280 + 1024 + 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 3);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024) << "the screen metrics stay the primary's";
}

TEST_F(Monitors, PointsAndRectanglesFindTheirMonitorByFlag) {
  enum Which { None, Primary, Left, Right };
  // Rectangles exclude their right and bottom edges: (1024, 599) is the right monitor's first
  // column and last row, and (-1, 0) is the left monitor's last column.
  struct Case {
    POINT point;
    Which onIt, nearest;
  } cases[] = {
      {{0, 0}, Primary, Primary},   {{-1, 0}, Left, Left},       {{1024, 599}, Right, Right},
      {{1030, 610}, None, Primary},  // below the right one, nearer the primary's side
      {{1900, 100}, None, Right},   {{-2000, -500}, None, Left}, {{600, 1500}, None, Primary},
  };
  auto handle = [&](Which w) { return w == Primary ? primary_ : w == Left ? left_ : w == Right ? right_ : nullptr; };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
    EXPECT_EQ(MonitorFromPoint(c.point, MONITOR_DEFAULTTONULL), handle(c.onIt));
    // The primary stands in only where no monitor holds the point.
    EXPECT_EQ(MonitorFromPoint(c.point, MONITOR_DEFAULTTOPRIMARY), c.onIt == None ? primary_ : handle(c.onIt));
    EXPECT_EQ(MonitorFromPoint(c.point, MONITOR_DEFAULTTONEAREST), handle(c.nearest));
  }

  const RECT mostlyRight{900, 100, 1300, 200}, off{2000, 700, 2100, 800};
  // The rectangle covers 124 columns of the primary and 276 of the right monitor.
  EXPECT_EQ(MonitorFromRect(&mostlyRight, MONITOR_DEFAULTTONULL), right_) << "the larger share wins";
  EXPECT_EQ(MonitorFromRect(&off, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(MonitorFromRect(&off, MONITOR_DEFAULTTONEAREST), right_);
  EXPECT_EQ(MonitorFromRect(&off, MONITOR_DEFAULTTOPRIMARY), primary_);

  HWND w = Create("W", WS_POPUP | WS_VISIBLE, {-600, 10, -100, 300});
  EXPECT_EQ(MonitorFromWindow(w, MONITOR_DEFAULTTONULL), left_);
  DestroyWindow(w);
  // A destroyed window's handle finds no monitor.
  EXPECT_EQ(MonitorFromWindow(w, MONITOR_DEFAULTTONULL), nullptr);
}

TEST_F(Monitors, ARemovedMonitorIsGoneAndItsNumberGoesToTheNextOneAttached) {
  const RECT rightRect = Info(right_).rcMonitor;
  sim::RemoveMonitor(left_);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  EXPECT_FALSE(GetMonitorInfo(left_, &info));
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), 0);
  EXPECT_EQ(Info(right_).rcMonitor, rightRect);
  HMONITOR again = sim::AddMonitor(RECT{-1280, -100, 0, 924});
  // The re-added monitor gets a new handle but the number, and so the device name, that the
  // removed one had.
  EXPECT_NE(again, left_);
  // Plugged in again, as into the output it left: the same device name.
  EXPECT_EQ(sim::MonitorNumber(again), 2);
  EXPECT_EQ(sim::MonitorByNumber(2), again);

  // Neither the primary nor an already removed monitor can be removed; {1000, 0, 1100, 100}
  // overlaps both the primary and the right monitor.
  EXPECT_THROW(sim::RemoveMonitor(primary_), std::invalid_argument);
  EXPECT_THROW(sim::RemoveMonitor(left_), std::invalid_argument);
  EXPECT_THROW(sim::AddMonitor(RECT{1000, 0, 1100, 100}), std::invalid_argument) << "overlaps two";
  EXPECT_THROW(sim::AddMonitor(RECT{3000, 0, 3000, 100}), std::invalid_argument) << "empty";
}

TEST_F(Monitors, TheCursorStaysOnAMonitorAndWindowsMaximiseOnTheirOwn) {
  POINT p{};
  SetCursorPos(-2000, 500);
  GetCursorPos(&p);
  // x -2000 lies left of every monitor and is pulled to -1280, the left monitor's edge, where y
  // 500 already lies.
  EXPECT_EQ(p.x, -1280);
  EXPECT_EQ(p.y, 500);
  SetCursorPos(1500, 700);  // below the right monitor
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 1500);
  // x 1500 is in the right monitor's columns only, so y is pulled up to that monitor's last row,
  // 599.
  EXPECT_EQ(p.y, 599);

  HWND w = Create("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {1100, 100, 1300, 300});
  ShowWindow(w, SW_MAXIMIZE);
  RECT r = WindowRectOf(w);
  RECT inner = r;
  InflateRect(&inner, -4, -4);
  // Shrunk by the 4 px borders on each side, the maximized rectangle lies on the right monitor,
  // where the window was.
  EXPECT_EQ(MonitorFromRect(&inner, MONITOR_DEFAULTTONULL), right_) << r.left << "," << r.top;
  EXPECT_EQ(r.right - r.left, 800 + 8) << "the right monitor's width and the sizing borders";
}

}  // namespace
}  // namespace simtest
