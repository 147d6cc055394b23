// Per-monitor DPI: metrics and frames at a DPI, the DPI of monitors and
// windows, and WM_GETDPISCALEDSIZE / WM_DPICHANGED when a window comes to lie
// on a monitor of another DPI, by a move, a drag or the monitor's DPI changing.
#include "InputTestSupport.h"

namespace simtest {
namespace {

// The primary (1024 x 768, 96 DPI) with a 144-DPI monitor of the same size on its right.
class Dpi : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    scaled_ = sim::AddMonitor(RECT{1024, 0, 2048, 768}, 144);
    sim::RunUntilIdle();
  }
  // A captioned window that takes the rectangle WM_DPICHANGED suggests, as a
  // per-monitor aware program does, and notes its DPI when the message comes.
  HWND CreateFollowing(const char* name, RECT r) {
    HWND h = Create(name, WS_OVERLAPPEDWINDOW | WS_VISIBLE, r);
    On(h, WM_DPICHANGED, [this](HWND hwnd, UINT, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
      dpiInHandler_ = GetDpiForWindow(hwnd);
      const RECT s = *reinterpret_cast<RECT*>(lParam);
      suggested_.push_back(s);
      SetWindowPos(hwnd, nullptr, s.left, s.top, s.right - s.left, s.bottom - s.top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    });
    return h;
  }

  HMONITOR scaled_ = nullptr;
  UINT dpiInHandler_ = 0;
  std::vector<RECT> suggested_;  // by WM_DPICHANGED, as the windows got them
};

TEST_F(Dpi, MetricsAndFramesScaleWithTheDpiAskedForAndTheSystemOnesStay) {
  struct Case {
    int index;
    int at96, at144, at192;
  };
  const Case cases[] = {
      {SM_CXFRAME, 4, 6, 8},           {SM_CYCAPTION, 19, 29, 38}, {SM_CXBORDER, 1, 2, 2},
      {SM_CXDOUBLECLK, 4, 6, 8},       {SM_CXVSCROLL, 17, 26, 34}, {SM_CYSMICON, 16, 24, 32},
      {SM_CXSCREEN, 1024, 1024, 1024}, {SM_CMONITORS, 2, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(GetSystemMetrics(c.index), c.at96);
    EXPECT_EQ(GetSystemMetricsForDpi(c.index, 96), c.at96);
    EXPECT_EQ(GetSystemMetricsForDpi(c.index, 144), c.at144);
    EXPECT_EQ(GetSystemMetricsForDpi(c.index, 192), c.at192);
  }
  RECT r{0, 0, 100, 100};
  ASSERT_TRUE(AdjustWindowRectExForDpi(&r, WS_OVERLAPPEDWINDOW, FALSE, 0, 144));
  EXPECT_TRUE(SameRect(r, {-6, -35, 106, 106})) << Show(r);
  r = RECT{0, 0, 100, 100};
  AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
  EXPECT_TRUE(SameRect(r, {-4, -23, 104, 104})) << "the system DPI stays 96: " << Show(r);
  EXPECT_EQ(GetDpiForSystem(), 96u);

  UINT x = 0, y = 0;
  EXPECT_EQ(GetDpiForMonitor(sim::DisplayMonitors().front(), MDT_EFFECTIVE_DPI, &x, &y), S_OK);
  EXPECT_EQ(x, 96u);
  EXPECT_EQ(GetDpiForMonitor(scaled_, MDT_EFFECTIVE_DPI, &x, &y), S_OK);
  EXPECT_EQ(x, 144u);
  EXPECT_EQ(y, 144u);
  EXPECT_EQ(GetDpiForMonitor(nullptr, MDT_EFFECTIVE_DPI, &x, &y), E_INVALIDARG);
  EXPECT_THROW(sim::SetMonitorDpi(scaled_, 20), std::invalid_argument);
}

TEST_F(Dpi, AWindowMadeOnAScaledMonitorHasItsDpiAndFrameAndSoDoItsChildren) {
  HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{1100, 100, 1400, 400});
  HWND child = Create("child", WS_CHILD | WS_VISIBLE, RECT{0, 0, 20, 20}, 0, a);
  EXPECT_EQ(GetDpiForWindow(a), 144u);
  EXPECT_EQ(GetDpiForWindow(child), 144u);
  RECT client{};
  GetClientRect(a, &client);
  EXPECT_TRUE(SameRect(client, {0, 0, 300 - 12, 300 - 35 - 6})) << Show(client);
  HWND b = Create("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 400, 400});
  EXPECT_EQ(GetDpiForWindow(b), 96u);
  EXPECT_TRUE(Of(WM_DPICHANGED).empty()) << "made at its DPI, a window hears of no change";
}

TEST_F(Dpi, MovedMostlyOntoAMonitorOfAnotherDpiAWindowIsToldAfterTheMove) {
  HWND a = CreateFollowing("A", RECT{100, 100, 400, 300});
  ClearLog();
  // Less than half of it on the scaled monitor: nothing changes.
  SetWindowPos(a, nullptr, 800, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(Of(WM_DPICHANGED).empty());
  EXPECT_EQ(GetDpiForWindow(a), 96u);

  ClearLog();
  SetWindowPos(a, nullptr, 900, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(Seen({WM_WINDOWPOSCHANGED, WM_GETDPISCALEDSIZE, WM_DPICHANGED}),
            Lines({"A WM_WINDOWPOSCHANGED", "A WM_GETDPISCALEDSIZE", "A WM_DPICHANGED", "A WM_WINDOWPOSCHANGED"}));
  ASSERT_EQ(Of(WM_GETDPISCALEDSIZE).size(), 1u);
  EXPECT_EQ(Of(WM_GETDPISCALEDSIZE)[0].wParam, 144u);
  const Delivered changed = Of(WM_DPICHANGED)[0];
  EXPECT_EQ(changed.wParam, static_cast<WPARAM>(MAKEWPARAM(144, 144)));
  EXPECT_EQ(dpiInHandler_, 144u) << "the new DPI is in force while the window handles the message";
  // The size scaled, the top left corner kept.
  EXPECT_TRUE(SameRect(WindowRectOf(a), {900, 100, 1350, 400})) << Show(WindowRectOf(a));
  RECT client{};
  GetClientRect(a, &client);
  EXPECT_EQ(client.right, 450 - 12) << "the frame is drawn at the new DPI";

  // Back on the primary, the same way down.
  ClearLog();
  SetWindowPos(a, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_EQ(Of(WM_DPICHANGED).size(), 1u);
  EXPECT_EQ(GetDpiForWindow(a), 96u);
  EXPECT_TRUE(SameRect(WindowRectOf(a), {100, 100, 400, 300})) << Show(WindowRectOf(a));
}

TEST_F(Dpi, ASizeAnsweredToWmGetDpiScaledSizeIsTheOneSuggested) {
  HWND a = CreateFollowing("A", RECT{100, 100, 400, 300});
  On(a, WM_GETDPISCALEDSIZE, [](HWND, UINT, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    *reinterpret_cast<SIZE*>(lParam) = SIZE{320, 240};
    return TRUE;
  });
  ClearLog();
  SetWindowPos(a, nullptr, 1100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_EQ(suggested_.size(), 1u);
  EXPECT_TRUE(SameRect(suggested_[0], {1100, 100, 1420, 340})) << Show(suggested_[0]);
}

TEST_F(Dpi, AMonitorsDpiChangingTellsTheWindowsOnItOnly) {
  HWND on = CreateFollowing("on", RECT{1100, 100, 1400, 400});
  HWND off = CreateFollowing("off", RECT{100, 100, 400, 400});
  ClearLog();
  sim::SetMonitorDpi(scaled_, 192);
  EXPECT_EQ(sim::MonitorDpi(scaled_), 192u);
  ASSERT_EQ(Of(WM_DPICHANGED).size(), 1u);
  EXPECT_EQ(Of(WM_DPICHANGED)[0].hwnd, on);
  EXPECT_EQ(Of(WM_DPICHANGED)[0].wParam, static_cast<WPARAM>(MAKEWPARAM(192, 192)));
  EXPECT_TRUE(SameRect(WindowRectOf(on), {1100, 100, 1500, 500})) << Show(WindowRectOf(on));
  EXPECT_EQ(GetDpiForWindow(off), 96u);

  // Its monitor gone, the window lies nearest the primary and takes its DPI.
  ClearLog();
  sim::RemoveMonitor(scaled_);
  ASSERT_EQ(Of(WM_DPICHANGED, on).size(), 1u);
  EXPECT_EQ(GetDpiForWindow(on), 96u);
}

TEST_F(Dpi, AWindowPartlyOffItsMonitorKeepsThatPartWhenTheMonitorsScaleChanges) {
  // A third of it above the screen's top: scaled about the top left corner of
  // the part that shows, a third of it stays above.
  HWND a = CreateFollowing("A", RECT{1100, -100, 1400, 200});
  ClearLog();
  sim::SetMonitorDpi(scaled_, 192);
  ASSERT_EQ(suggested_.size(), 1u);
  EXPECT_TRUE(SameRect(suggested_[0], {1100, -133, 1500, 267})) << Show(suggested_[0]);
  sim::SetMonitorDpi(scaled_, 96);
  ASSERT_EQ(suggested_.size(), 2u);
  EXPECT_TRUE(SameRect(WindowRectOf(a), {1100, -67, 1300, 133})) << Show(WindowRectOf(a));
}

TEST_F(Dpi, AWindowItsOwnHandlerMovesOntoAMonitorOfAnotherDpiTakesThatDpiInTurn) {
  HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{1100, 100, 1400, 400});
  std::vector<UINT> told;
  On(a, WM_DPICHANGED, [&](HWND hwnd, UINT, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    told.push_back(LOWORD(wParam));
    // The first time it goes back to the primary instead of where it was told.
    if (told.size() == 1) SetWindowPos(hwnd, nullptr, 100, 100, 300, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
  });
  sim::SetMonitorDpi(scaled_, 192);
  EXPECT_EQ(told, (std::vector<UINT>{192, 96}));
  EXPECT_EQ(GetDpiForWindow(a), 96u);
}

TEST_F(Dpi, ADraggedWindowKeepsTheCursorAtItsPlaceAndTheDragGoesOnFromTheNewRectangle) {
  HWND a = CreateFollowing("A", RECT{700, 100, 1000, 300});
  ClearLog();
  // The caption grabbed 100 px from the left; four steps of 60 px to the right.
  sim::Drag(800, 110, 1040, 110, 4);
  ASSERT_EQ(Of(WM_DPICHANGED).size(), 1u);
  // It crosses on the third step, at 880..1180 with the cursor at x 980, y 110:
  // 1.5 times the size, the cursor 150 px from its left and 15 from its top.
  ASSERT_EQ(suggested_.size(), 1u);
  EXPECT_TRUE(SameRect(suggested_[0], {830, 95, 1280, 395})) << Show(suggested_[0]);
  // The last step moves that rectangle another 60 px.
  EXPECT_TRUE(SameRect(WindowRectOf(a), {890, 95, 1340, 395})) << Show(WindowRectOf(a));
  EXPECT_EQ(GetDpiForWindow(a), 144u);
}

}  // namespace
}  // namespace simtest
