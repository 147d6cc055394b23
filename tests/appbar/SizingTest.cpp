// Sizing a bar with the simulated mouse: which borders size, in which steps,
// within which tracking sizes, and what the end of the loop records.
#include <cstdlib>
#include <vector>

#include "AppBarTestSupport.h"
#include "platform/sim/drivers/Driver.h"
#include "platform/sim/drivers/InputDriver.h"
#include "platform/sim/drivers/MonitorDriver.h"
#include "platform/sim/drivers/ShellDriver.h"

using namespace appbar;
using namespace appbar::forms;

namespace appbartest {
namespace {

enum Side { kLeftSide, kTopSide, kRightSide, kBottomSide };

class Sizing : public AppBarTest {
 protected:
  // A point just inside one side of the form's window, half-way along it.
  POINT OnBorder(Side side) const {
    const RECT window = WindowRect(form->Handle());
    const int midX = (window.left + window.right) / 2;
    const int midY = (window.top + window.bottom) / 2;
    switch (side) {
      case kLeftSide: return {window.left, midY};
      case kTopSide: return {midX, window.top};
      case kRightSide: return {window.right - 1, midY};
      case kBottomSide: return {midX, window.bottom - 1};
    }
    return {};
  }
  // The cursor goes there first, as it would on the way to a press.
  LRESULT HitTest(POINT at) const {
    sim::MouseMove(at.x, at.y);
    return SendMessage(form->Handle(), WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
  }
  // Presses on a border and moves the cursor by (dx, dy), then releases.
  void DragBorder(Side side, int dx, int dy) {
    // Long enough after the last press that this one is no double click.
    sim::Wait(GetDoubleClickTime() + 1);
    const POINT at = OnBorder(side);
    sim::MouseMove(at.x, at.y);
    sim::MouseDown();
    sim::MouseMove(at.x + dx, at.y + dy);
    sim::MouseUp();
  }
  TTestAppBar* DockedBar(TAppBarPlacement edge) {
    TTestAppBar* bar = StartBar();
    bar->Docking().SetWidth(100);
    bar->Docking().SetHeight(100);
    bar->SetPlacement(edge);
    return bar;
  }
};

TEST_F(Sizing, OnlyTheInnerBorderOfADockedBarSizes) {
  const struct {
    TAppBarPlacement edge;
    Side inner;
    LRESULT code;
    int dx, dy;  // a drag of the inner border towards the screen's interior
  } cases[] = {
      {TAppBarPlacement::bpLeft, kRightSide, HTRIGHT, 20, 0},
      {TAppBarPlacement::bpTop, kBottomSide, HTBOTTOM, 0, 20},
      {TAppBarPlacement::bpRight, kLeftSide, HTLEFT, -20, 0},
      {TAppBarPlacement::bpBottom, kTopSide, HTTOP, 0, -20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "edge " << int(c.edge));
    TTestAppBar* bar = DockedBar(c.edge);
    const HWND hwnd = form->Handle();
    for (Side side : {kLeftSide, kTopSide, kRightSide, kBottomSide}) {
      EXPECT_EQ(HitTest(OnBorder(side)), side == c.inner ? c.code : HTBORDER) << "side " << side;
    }
    const RECT before = WindowRect(hwnd);
    for (Side side : {kLeftSide, kTopSide, kRightSide, kBottomSide}) {
      if (side != c.inner) DragBorder(side, side == kLeftSide ? -20 : 20, side == kTopSide ? -20 : 20);
    }
    EXPECT_EQ(WindowRect(hwnd), before) << "the outer borders do not size";

    DragBorder(c.inner, c.dx, c.dy);
    const bool sides = c.edge == TAppBarPlacement::bpLeft || c.edge == TAppBarPlacement::bpRight;
    EXPECT_EQ(sides ? bar->Docking().Width() : bar->Docking().Height(), 120) << "recorded at the end of the loop";
    const RECT after = WindowRect(hwnd);
    EXPECT_EQ(sides ? after.right - after.left : after.bottom - after.top, 120);
    ASSERT_TRUE(Reservation(hwnd));
    EXPECT_EQ(Reservation(hwnd)->rect, after);
    delete form;
  }
}

TEST_F(Sizing, SwitchedOffOrAZeroIncrementBlocksSizing) {
  TTestAppBar* bar = DockedBar(TAppBarPlacement::bpLeft);
  const POINT inner = OnBorder(kRightSide);
  bar->Sizing().Enabled = false;
  EXPECT_EQ(HitTest(inner), HTBORDER);
  DragBorder(kRightSide, 20, 0);
  EXPECT_EQ(bar->Docking().Width(), 100);
  bar->Sizing().Enabled = true;
  bar->Sizing().HorizontalIncrement = 0;
  EXPECT_EQ(HitTest(inner), HTBORDER);
  bar->Sizing().HorizontalIncrement = 1;
  bar->Sizing().VerticalIncrement = 0;
  EXPECT_EQ(HitTest(inner), HTRIGHT) << "a side bar sizes horizontally only";

  bar->SetPlacement(TAppBarPlacement::bpFloat);
  EXPECT_EQ(HitTest(OnBorder(kRightSide)), HTBORDER) << "a floating bar needs the vertical increment";
  bar->Sizing().VerticalIncrement = 1;
  bar->Sizing().HorizontalIncrement = 0;
  EXPECT_EQ(HitTest(OnBorder(kRightSide)), HTRIGHT);
  EXPECT_EQ(HitTest(OnBorder(kTopSide)), HTTOP);
}

TEST_F(Sizing, StepsFromTheMinimumThickness) {
  TTestAppBar* bar = DockedBar(TAppBarPlacement::bpLeft);
  bar->Docking().MinWidth = 30;
  bar->Sizing().HorizontalIncrement = 10;
  bar->Docking().SetWidth(50);
  const HWND hwnd = form->Handle();
  const struct {
    int dx;
    int width;
  } cases[] = {{7, 60}, {-6, 50}, {-21, 30}, {4, 30}, {5, 40}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "by " << c.dx);
    DragBorder(kRightSide, c.dx, 0);
    EXPECT_EQ(WindowRect(hwnd).right, c.width);
    EXPECT_EQ(bar->Docking().Width(), c.width);
  }
  // A minimum off the increment's grid: the steps count from it, across and down.
  bar->Docking().MinWidth = 25;
  bar->Docking().SetWidth(35);
  DragBorder(kRightSide, 12, 0);  // 47
  EXPECT_EQ(bar->Docking().Width(), 45);
  bar->Docking().MinHeight = 15;
  bar->Docking().SetHeight(35);
  bar->Sizing().VerticalIncrement = 10;
  bar->SetPlacement(TAppBarPlacement::bpTop);
  DragBorder(kBottomSide, 0, 12);  // 47
  EXPECT_EQ(bar->Docking().Height(), 45);
  EXPECT_EQ(WindowRect(hwnd).bottom, 45);
}

TEST_F(Sizing, AFloatingBarStepsFromNothing) {
  TTestAppBar* bar = StartBar();
  const HWND hwnd = form->Handle();
  DragBorder(kRightSide, 7, 0);
  EXPECT_EQ(WindowRect(hwnd), (RECT{100, 100, 307, 250})) << "increments of 1 leave the size alone";
  EXPECT_EQ(bar->FloatRect(), WindowRect(hwnd));
  bar->Sizing().HorizontalIncrement = 10;
  bar->Sizing().VerticalIncrement = 25;
  DragBorder(kRightSide, 6, 0);  // 213 wide
  EXPECT_EQ(WindowRect(hwnd), (RECT{100, 100, 310, 250}));
  DragBorder(kTopSide, 0, -12);  // 162 tall
  EXPECT_EQ(WindowRect(hwnd), (RECT{100, 100, 310, 250}));
  DragBorder(kTopSide, 0, -20);  // 170 tall
  EXPECT_EQ(WindowRect(hwnd), (RECT{100, 75, 310, 250}));
  EXPECT_EQ(bar->FloatRect(), WindowRect(hwnd));
}

TEST_F(Sizing, TrackingSizes) {
  TTestAppBar* bar = DockedBar(TAppBarPlacement::bpLeft);
  const HWND hwnd = form->Handle();
  const LONG cx = GetSystemMetrics(SM_CXSCREEN);
  const LONG cy = GetSystemMetrics(SM_CYSCREEN);
  bar->Docking().MinWidth = 30;
  bar->Docking().MinHeight = 26;
  bar->Docking().MaxWidth = 300;
  bar->Docking().MaxHeight = 200;
  auto Ask = [&] {
    MINMAXINFO info{};
    info.ptMinTrackSize = POINT{1, 2};
    info.ptMaxTrackSize = POINT{3000, 4000};
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return std::vector<LONG>{info.ptMinTrackSize.x, info.ptMinTrackSize.y, info.ptMaxTrackSize.x,
                             info.ptMaxTrackSize.y};
  };
  const struct {
    TAppBarPlacement edge;
    std::vector<LONG> expected;
  } docked[] = {
      // Along its edge no minimum stretches the bar: it is as long as the shell lets it be.
      {TAppBarPlacement::bpLeft, {30, 0, 300, cy}},
      {TAppBarPlacement::bpRight, {30, 0, 300, cy}},
      {TAppBarPlacement::bpTop, {0, 26, cx, 200}},
      {TAppBarPlacement::bpBottom, {0, 26, cx, 200}},
  };
  for (const auto& c : docked) {
    bar->SetPlacement(c.edge);
    EXPECT_EQ(Ask(), c.expected) << "edge " << int(c.edge);
  }
  DragBorder(kTopSide, 0, -300);  // the bar docked at the bottom, 100 tall
  EXPECT_EQ(bar->Docking().Height(), 200) << "the drag stops at the maximum";

  // Limits no bar can keep: across its edge a bar stays between its frame with
  // a small icon's room (24) and half the screen.
  bar->Docking().MinWidth = 0;
  bar->Docking().MinHeight = 0;
  bar->Docking().MaxWidth = 0xFFFF;
  bar->Docking().MaxHeight = 0xFFFF;
  const struct {
    TAppBarPlacement edge;
    std::vector<LONG> expected;
  } bounded[] = {
      {TAppBarPlacement::bpLeft, {24, 0, cx / 2, cy}},
      {TAppBarPlacement::bpBottom, {0, 24, cx, cy / 2}},
  };
  for (const auto& c : bounded) {
    bar->SetPlacement(c.edge);
    EXPECT_EQ(Ask(), c.expected) << "edge " << int(c.edge);
  }
  DragBorder(kTopSide, 0, 300);
  EXPECT_EQ(bar->Docking().Height(), 24) << "no thinner than a person can reach";
  EXPECT_EQ(WindowRect(hwnd), (RECT{0, 738 - 24, cx, 738}));
  DragBorder(kTopSide, 0, -700);
  EXPECT_EQ(bar->Docking().Height(), cy / 2) << "no thicker than half the screen";

  bar->SetPlacement(TAppBarPlacement::bpFloat);
  const std::vector<LONG> unrestricted = Ask();
  bar->FloatRestrictions().SetMaxWidth(500);
  bar->FloatRestrictions().SetMinHeight(40);
  EXPECT_EQ(Ask(), unrestricted) << "restrictions switched off";
  bar->FloatRestrictions().Enabled = true;
  EXPECT_EQ(Ask(), (std::vector<LONG>{unrestricted[0], 40, 500, unrestricted[3]})) << "zeros leave the value";
}

TEST_F(Sizing, StopsAtTheRoomOtherBarsLeave) {
  // Inside another program's bar on the same edge the bar has less room than
  // half the screen, and the cursor can go on past the taskbar: the drag stops
  // at the room, and the bar stays docked rather than being refused its edge
  // when let go.
  sim::AddOtherProgramBar("tall", ABE_TOP, 500, TAppBarDesk::PrimaryDesk().Monitor);
  TTestAppBar* bar = DockedBar(TAppBarPlacement::bpTop);
  DragBorder(kBottomSide, 0, 300);
  EXPECT_EQ(bar->GetPlacement(), TAppBarPlacement::bpTop);
  EXPECT_EQ(WindowRect(form->Handle()), (RECT{0, 500, GetSystemMetrics(SM_CXSCREEN), 738}));
  EXPECT_EQ(bar->Docking().Height(), 738 - 500);
}

TEST_F(Sizing, TheEdgeStaysWithTheCursorAndSizesInWholeDesignSteps) {
  // Pressed on the inner border of a bar docked at the top, the cursor goes
  // down a pixel at a time, back up past where it started, down again, and
  // lets go.
  // After every move the edge is within a step of the cursor, whether the
  // loop builds its proposals on the last rectangle or from the start, and
  // what is stored is the start thickness plus whole design steps.
  for (const UINT dpi : {72u, 96u, 120u, 144u}) {
    for (const sim::SizingSteps loop : {sim::SizingSteps::FromLastRect, sim::SizingSteps::FromStart}) {
      for (const int step : {1, 10}) {
        SCOPED_TRACE(::testing::Message()
                     << dpi << " DPI, step " << step << ", loop "
                     << (loop == sim::SizingSteps::FromStart ? "from the start" : "from the last rect"));
        sim::SetMonitorDpi(sim::DisplayMonitors().front(), dpi);
        sim::SetSizingSteps(loop);
        TTestAppBar* bar = StartBar();
        bar->Docking().SetHeight(32);
        bar->Sizing().VerticalIncrement = static_cast<uint16_t>(step);
        bar->SetPlacement(TAppBarPlacement::bpTop);
        const HWND hwnd = form->Handle();
        const RECT start = WindowRect(hwnd);
        ASSERT_EQ(start.bottom, MulDiv(32, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI));
        const int stepPixels = (step * static_cast<int>(dpi) + USER_DEFAULT_SCREEN_DPI - 1) / USER_DEFAULT_SCREEN_DPI;

        sim::Wait(GetDoubleClickTime() + 1);
        const POINT press{512, start.bottom - 2};
        ASSERT_EQ(HitTest(press), HTBOTTOM);
        sim::MouseDown();
        std::vector<int> travels;
        for (int travel = 1; travel <= 40; ++travel) travels.push_back(travel);
        for (int travel = 39; travel >= -4; --travel) travels.push_back(travel);
        for (int travel = -3; travel <= 25; ++travel) travels.push_back(travel);
        for (const int travel : travels) {
          sim::MouseMove(press.x, press.y + travel);
          const LONG edge = WindowRect(hwnd).bottom;
          ASSERT_LE(std::abs(edge - (start.bottom + travel)), stepPixels) << "moved by " << travel << ": edge " << edge;
        }
        const RECT beforeRelease = WindowRect(hwnd);
        sim::MouseUp();
        EXPECT_EQ(WindowRect(hwnd), beforeRelease) << "the release does not move the edge";
        EXPECT_EQ((bar->Docking().Height() - 32) % step, 0) << "stored " << bar->Docking().Height();
        EXPECT_EQ(MulDiv(bar->Docking().Height(), static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI),
                  beforeRelease.bottom - beforeRelease.top)
            << "stored as shown";
        delete form;
      }
    }
  }
}

}  // namespace
}  // namespace appbartest
