// A bar beside a 96-DPI primary on a 144-DPI monitor: its sizes are design
// units, drawn at the DPI of the monitor it is on, and stored as design units;
// a floating bar dragged across takes the suggested rectangle and its form
// scales; a docked bar keeps its edge when the DPI under it changes.
#include "AppBarTestSupport.h"
#include "platform/forms/Label.h"
#include "platform/sim/drivers/InputDriver.h"

using namespace appbar;
using namespace appbar::forms;

namespace appbartest {
namespace {

class Dpi : public AppBarTest {
 protected:
  void SetUp() override {
    AppBarTest::SetUp();
    scaled_ = sim::AddMonitor(RECT{1024, 0, 2048, 768}, 144);
    sim::RunUntilIdle();
  }
  // A bar floating on the scaled monitor, moved there as a program would.
  TTestAppBar* BarOnScaledMonitor() {
    TTestAppBar* bar = StartBar();
    SetWindowPos(form->Handle(), nullptr, 1200, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    sim::RunUntilIdle();
    return bar;
  }
  std::vector<LONG> TrackingSizes() const {
    MINMAXINFO info{};
    info.ptMinTrackSize = POINT{1, 2};
    info.ptMaxTrackSize = POINT{3000, 4000};
    SendMessage(form->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return {info.ptMinTrackSize.x, info.ptMinTrackSize.y, info.ptMaxTrackSize.x, info.ptMaxTrackSize.y};
  }
  HMONITOR scaled_ = nullptr;
};

TEST_F(Dpi, DesignSizesAreDrawnAtTheDpiOfTheBarsMonitor) {
  TTestAppBar* bar = BarOnScaledMonitor();
  const HWND hwnd = form->Handle();
  ASSERT_EQ(GetDpiForWindow(hwnd), 144u);
  EXPECT_EQ(WindowRect(hwnd), (RECT{1200, 100, 1500, 325})) << "floating, it took the suggested rectangle";
  EXPECT_EQ(bar->FloatRect(), WindowRect(hwnd));

  // Docking.Width and Height 32: 48 pixels on every edge of this monitor.
  const struct {
    TAppBarPlacement edge;
    RECT rect;
  } edges[] = {
      {TAppBarPlacement::bpLeft, {1024, 0, 1072, 768}},
      {TAppBarPlacement::bpTop, {1024, 0, 2048, 48}},
      {TAppBarPlacement::bpRight, {2000, 0, 2048, 768}},
      {TAppBarPlacement::bpBottom, {1024, 720, 2048, 768}},
  };
  for (const auto& c : edges) {
    SCOPED_TRACE(static_cast<int>(c.edge));
    bar->SetPlacement(c.edge);
    EXPECT_EQ(WindowRect(hwnd), c.rect);
    EXPECT_EQ(Reservation(hwnd)->rect, c.rect);
  }
  EXPECT_EQ(bar->Docking().Width(), 32) << "the design sizes stay as they were";

  // The limits too: docked, and floating.
  bar->Docking().MinWidth = 30;
  bar->Docking().MinHeight = 10;
  bar->Docking().MaxWidth = 300;
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  EXPECT_EQ(TrackingSizes(), (std::vector<LONG>{45, 0, 450, 768}));
  bar->Docking().MinWidth = 20;
  EXPECT_EQ(TrackingSizes()[0], 36) << "never thinner than 24 design units, as the monitor draws them";
  bar->SetPlacement(TAppBarPlacement::bpFloat);
  bar->FloatRestrictions().Enabled = true;
  bar->FloatRestrictions().SetMaxWidth(500);
  bar->FloatRestrictions().SetMinHeight(40);
  const std::vector<LONG> floating = TrackingSizes();
  EXPECT_EQ(floating[1], 60);
  EXPECT_EQ(floating[2], 750);

  // Hidden behind the outer edge, two borders of this DPI (2 pixels each) stay on screen.
  bar->SetPlacement(TAppBarPlacement::bpRight);
  bar->SetAutoHide(true);
  RECT hidden = WindowRect(hwnd);
  ASSERT_TRUE(bar->CalcAutoHideRect(false, hidden));
  EXPECT_EQ(hidden, (RECT{2044, 0, 2092, 768}));
}

TEST_F(Dpi, SizedOnTheScaledMonitorItStepsInScaledIncrementsAndStoresDesignUnits) {
  TTestAppBar* bar = BarOnScaledMonitor();
  bar->Docking().MinWidth = 20;            // 30 pixels
  bar->Sizing().HorizontalIncrement = 10;  // 15 pixels
  bar->Docking().SetWidth(40);             // 60 pixels
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  const HWND hwnd = form->Handle();
  ASSERT_EQ(WindowRect(hwnd).right, 1084);
  sim::Wait(GetDoubleClickTime() + 1);
  sim::MouseMove(1083, 300);
  sim::MouseDown();
  sim::MouseMove(1093, 300);  // 70 pixels: the nearest step from 30 is 75
  sim::MouseUp();
  EXPECT_EQ(WindowRect(hwnd), (RECT{1024, 0, 1099, 768}));
  EXPECT_EQ(bar->Docking().Width(), 50) << "75 pixels at 144 DPI";
}

TEST_F(Dpi, AFloatingBarDraggedAcrossTakesTheSuggestedRectangleAndItsFormScales) {
  TLabel* label = nullptr;
  TTestAppBar* bar = StartBar([&](THostForm& f) {
    label = new TLabel(&f);
    label->SetParent(&f);
    label->SetAutoSize(false);  // a size of its own, not its text's
    label->SetBounds(4, 50, 100, 13);
  });
  const HWND hwnd = form->Handle();
  const RECT start = WindowRect(hwnd);
  // The caption grabbed 100 pixels in; the window crosses half-way into the scaled monitor.
  sim::Wait(GetDoubleClickTime() + 1);
  sim::Drag(start.left + 100, start.top + 10, 1400, start.top + 10, 8);
  EXPECT_EQ(bar->GetPlacement(), TAppBarPlacement::bpFloat);
  EXPECT_EQ(GetDpiForWindow(hwnd), 144u);
  const RECT now = WindowRect(hwnd);
  EXPECT_EQ(now.right - now.left, 300);
  EXPECT_EQ(now.bottom - now.top, 225);
  EXPECT_EQ(bar->FloatRect(), now) << "it floats where the drag left it";
  EXPECT_EQ(form->CurrentDpi(), 144);
  EXPECT_EQ(form->Font().Height(), -17);
  EXPECT_EQ(label->BoundsRect(), (RECT{6, 75, 156, 95}));

  // Back on the primary, its design sizes again.
  sim::Wait(GetDoubleClickTime() + 1);
  sim::Drag(now.left + 150, now.top + 10, 300, 110, 8);
  EXPECT_EQ(GetDpiForWindow(hwnd), 96u);
  EXPECT_EQ(WindowRect(hwnd).right - WindowRect(hwnd).left, 200);
  EXPECT_EQ(form->Font().Height(), -11);
  EXPECT_EQ(label->BoundsRect(), (RECT{4, 50, 104, 63}));
}

TEST_F(Dpi, ADockedBarKeepsItsEdgeWhenTheDpiUnderItChangesOrItsMonitorGoes) {
  TTestAppBar* bar = BarOnScaledMonitor();
  bar->SetPlacement(TAppBarPlacement::bpTop);
  const HWND hwnd = form->Handle();
  ASSERT_EQ(WindowRect(hwnd), (RECT{1024, 0, 2048, 48}));

  sim::SetMonitorDpi(scaled_, 192);
  sim::RunUntilIdle();
  EXPECT_EQ(bar->GetPlacement(), TAppBarPlacement::bpTop);
  EXPECT_EQ(WindowRect(hwnd), (RECT{1024, 0, 2048, 64}));
  EXPECT_EQ(Reservation(hwnd)->rect, (RECT{1024, 0, 2048, 64}));
  EXPECT_EQ(form->CurrentDpi(), 192);

  // Gone: the same edge of the primary, at 96 DPI.
  sim::RemoveMonitor(scaled_);
  sim::RunUntilIdle();
  EXPECT_EQ(bar->GetPlacement(), TAppBarPlacement::bpTop);
  EXPECT_EQ(GetDpiForWindow(hwnd), 96u);
  EXPECT_EQ(WindowRect(hwnd), (RECT{0, 0, 1024, 32}));
  EXPECT_EQ(form->CurrentDpi(), 96);
  EXPECT_EQ(bar->Docking().Height(), 32);
}

}  // namespace
}  // namespace appbartest
