// The desk a bar is on, with monitors around the primary: which edges a
// neighbour adjoins, how a rectangle is brought into a work area, how a stored
// device name finds its monitor, and the edges a drag finds on a monitor in
// negative coordinates.
#include "AppBar/AppBarDesk.h"
#include "AppBarTestSupport.h"

using namespace appbar;
using namespace appbar::forms;

namespace appbartest {
namespace {

// The primary (taskbar at the bottom), a monitor on its left, one above it and
// one touching only its bottom-right corner.
class Desk : public AppBarTest {
 protected:
  void SetUp() override {
    AppBarTest::SetUp();
    left_ = sim::AddMonitor(RECT{-800, 0, 0, 600});
    above_ = sim::AddMonitor(RECT{0, -500, 1024, 0});
    corner_ = sim::AddMonitor(RECT{1024, 768, 1424, 1068});
  }
  HMONITOR left_ = nullptr, above_ = nullptr, corner_ = nullptr;
};

TEST_F(Desk, AnEdgeIsSharedWhereAnotherMonitorRunsAlongIt) {
  const TAppBarDesk primary = TAppBarDesk::PrimaryDesk();
  const TAppBarDesk left = TAppBarDesk::Of(left_);
  const TAppBarDesk corner = TAppBarDesk::Of(corner_);
  const struct {
    const TAppBarDesk& desk;
    TAppBarPlacement edge;
    bool shared;
  } cases[] = {
      {primary, TAppBarPlacement::bpLeft, true},   {primary, TAppBarPlacement::bpTop, true},
      {primary, TAppBarPlacement::bpRight, false}, {primary, TAppBarPlacement::bpBottom, false},
      {left, TAppBarPlacement::bpRight, true},     {left, TAppBarPlacement::bpLeft, false},
      {left, TAppBarPlacement::bpTop, false},      {left, TAppBarPlacement::bpBottom, false},
      {corner, TAppBarPlacement::bpLeft, false},   {corner, TAppBarPlacement::bpTop, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.desk.Device << " edge " << static_cast<int>(c.edge));
    EXPECT_EQ(c.desk.SharesEdge(c.edge), c.shared);
  }
}

TEST_F(Desk, FitMovesWhollyInKeepingTheSizeWhereItFits) {
  const TAppBarDesk primary = TAppBarDesk::PrimaryDesk();
  ASSERT_EQ(primary.WorkArea, (RECT{0, 0, 1024, 738}));
  const struct {
    RECT in, out;
  } cases[] = {
      {{100, 100, 300, 250}, {100, 100, 300, 250}}, {{1500, 300, 1700, 450}, {824, 300, 1024, 450}},
      {{-700, 100, -500, 250}, {0, 100, 200, 250}}, {{900, 700, 1100, 850}, {824, 588, 1024, 738}},
      {{-50, -40, 1950, 1460}, {0, 0, 1024, 738}},  // larger than the work area: cut to it
  };
  for (const auto& c : cases) EXPECT_EQ(primary.Fit(c.in), c.out);
}

TEST_F(Desk, WhereOtherBarsLeaveNoRoomForAWindowItMayGoAnywhereButOnTheTaskbar) {
  // Another program's bar leaves 100 pixels, less than the smallest window is wide.
  sim::SetSystemMetric(SM_CXMINTRACK, 112);
  sim::AddOtherProgramBar("wide", ABE_LEFT, 924, TAppBarDesk::PrimaryDesk().Monitor);
  sim::RunUntilIdle();
  const TAppBarDesk primary = TAppBarDesk::PrimaryDesk();
  ASSERT_EQ(primary.WorkArea, (RECT{924, 0, 1024, 738}));
  EXPECT_EQ(primary.Usable(), (RECT{0, 0, 1024, 738}));
  EXPECT_EQ(primary.Fit(RECT{900, 700, 1100, 850}), (RECT{824, 588, 1024, 738}));
  EXPECT_TRUE(TAppBarDesk::InSomeWorkArea(RECT{100, 100, 300, 250}));
  // Where it leaves room enough, the work area it is.
  EXPECT_EQ(TAppBarDesk::Of(left_).Usable(), (RECT{-800, 0, 0, 600}));
}

TEST_F(Desk, ADeviceNameFindsItsMonitorOrThePrimary) {
  EXPECT_EQ(TAppBarDesk::Named("\\\\.\\DISPLAY2").Monitor, left_);
  EXPECT_EQ(TAppBarDesk::Named("\\\\.\\DISPLAY4").Monitor, corner_);
  sim::RemoveMonitor(left_);
  EXPECT_TRUE(TAppBarDesk::Named("\\\\.\\DISPLAY2").Primary);
  EXPECT_FALSE(TAppBarDesk::Of(left_).Exists());
}

TEST_F(Desk, ADragFindsTheEdgesOfTheMonitorUnderTheCursor) {
  TTestAppBar* bar = StartBar();
  const struct {
    int x, y;
    TAppBarPlacement expected;
  } cases[] = {
      {-400, 300, TAppBarPlacement::bpFloat},  {-795, 300, TAppBarPlacement::bpLeft},
      {-5, 300, TAppBarPlacement::bpRight},    {-400, 3, TAppBarPlacement::bpTop},
      {-400, 597, TAppBarPlacement::bpBottom}, {500, -250, TAppBarPlacement::bpFloat},
      {500, -495, TAppBarPlacement::bpTop},  // the monitor above
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "at " << c.x << ", " << c.y);
    EXPECT_EQ(bar->EdgeFromPoint(kAllEdges, static_cast<DWORD>(MAKELONG(c.x, c.y))), c.expected);
  }
}

}  // namespace
}  // namespace appbartest
