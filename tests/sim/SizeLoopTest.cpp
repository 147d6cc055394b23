/*
 * Drives the sizing loop through sim::Drag and mouse events on a captioned, sizeable window, and
 * checks the messages it sees and the rectangles it proposes. The cases cover each border and
 * corner, the MINMAXINFO tracking limits, a WM_SIZING handler that rounds the rectangle, the two
 * ways of computing each step, and outline sizing, which moves the window once at the end. Each
 * test creates its windows after the fixture is ready. Options such as SetSizingSteps and
 * SetDragFullWindows are set before the drag that uses them.
 */
#include "InputTestSupport.h"
#include "platform/sim/drivers/Driver.h"

namespace simtest {
namespace {

using SizeLoop = InputTest;

// A sizeable captioned window: a four-pixel frame, corners 22 pixels long.
constexpr RECT kStart{100, 100, 300, 250};
// Inside the four-pixel right frame (300 - 2) and halfway down, away from the 22-pixel corners, so
// the hit test gives HTRIGHT.
constexpr POINT kRightBorder{298, 175};

TEST_F(SizeLoop, SizingTheRightBorderFollowsWindowsOrder) {
  HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kStart);
  ClearLog();
  // Two steps of 10 pixels each give two rounds of WM_SIZING, WM_WINDOWPOSCHANGING,
  // WM_GETMINMAXINFO and WM_WINDOWPOSCHANGED. They come between the loop's entry and its exit.
  sim::Drag(kRightBorder.x, kRightBorder.y, kRightBorder.x + 20, kRightBorder.y, 2);
  std::vector<std::string> expected =
      Lines({"A WM_NCLBUTTONDOWN", "A WM_SYSCOMMAND", "A WM_GETMINMAXINFO", "A WM_ENTERSIZEMOVE"});
  for (int i = 0; i < 2; ++i)
    for (const char* line : {"A WM_SIZING", "A WM_WINDOWPOSCHANGING", "A WM_GETMINMAXINFO", "A WM_WINDOWPOSCHANGED"})
      expected.push_back(line);
  expected.push_back("A WM_CAPTURECHANGED");
  expected.push_back("A WM_EXITSIZEMOVE");
  EXPECT_EQ(Seen({WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_SYSCOMMAND, WM_GETMINMAXINFO, WM_ENTERSIZEMOVE, WM_SIZING,
                  WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_CAPTURECHANGED, WM_EXITSIZEMOVE}),
            expected);
  EXPECT_EQ(Of(WM_NCLBUTTONDOWN)[0].wParam, static_cast<WPARAM>(HTRIGHT));
  EXPECT_EQ(Of(WM_SYSCOMMAND)[0].wParam, 0xF002u);
  EXPECT_EQ(Of(WM_SIZING)[0].wParam, static_cast<WPARAM>(WMSZ_RIGHT));
  EXPECT_TRUE(SameRect(WindowRectOf(a), {100, 100, 320, 250}));
}

TEST_F(SizeLoop, EveryBorderAndCornerSizesItsOwnEdges) {
  struct Case {
    POINT grab;
    WPARAM edge;
    RECT after;  // dragged by (10, 7)
  };
  // Each grab point lies in the frame or the corner it names. The drag by (10, 7) moves only the
  // edges that grab owns, so a left grab moves left by 10 and a bottom grab moves bottom by 7.
  const Case cases[] = {
      {{101, 175}, WMSZ_LEFT, {110, 100, 300, 250}},       {{298, 175}, WMSZ_RIGHT, {100, 100, 310, 250}},
      {{200, 101}, WMSZ_TOP, {100, 107, 300, 250}},        {{101, 101}, WMSZ_TOPLEFT, {110, 107, 300, 250}},
      {{298, 101}, WMSZ_TOPRIGHT, {100, 107, 310, 250}},   {{200, 248}, WMSZ_BOTTOM, {100, 100, 300, 257}},
      {{101, 248}, WMSZ_BOTTOMLEFT, {110, 100, 300, 257}}, {{298, 248}, WMSZ_BOTTOMRIGHT, {100, 100, 310, 257}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kStart);
    ClearLog();
    sim::Drag(c.grab.x, c.grab.y, c.grab.x + 10, c.grab.y + 7, 1);
    ASSERT_EQ(Of(WM_SIZING).size(), 1u);
    EXPECT_EQ(Of(WM_SIZING)[0].wParam, c.edge);
    EXPECT_TRUE(SameRect(WindowRectOf(a), c.after)) << Show(WindowRectOf(a));
    DestroyWindow(a);
  }
}

TEST_F(SizeLoop, ProposalsKeepWithinTheTrackingSizes) {
  HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kStart);
  // The window may be 150 to 260 pixels wide and 100 to 200 high.
  On(a, WM_GETMINMAXINFO, [](HWND, UINT, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    auto* mmi = reinterpret_cast<MINMAXINFO*>(lParam);
    mmi->ptMinTrackSize = POINT{150, 100};
    mmi->ptMaxTrackSize = POINT{260, 200};
    return 0;
  });
  std::vector<RECT> proposed;
  On(a, WM_SIZING, [&](HWND, UINT, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    proposed.push_back(*reinterpret_cast<RECT*>(lParam));
    return TRUE;
  });
  // Dragging the right border 100 pixels would make the window 300 wide. The proposal is capped at
  // 260, so it becomes 100..360.
  sim::Drag(kRightBorder.x, kRightBorder.y, kRightBorder.x + 100, kRightBorder.y, 1);
  ASSERT_EQ(proposed.size(), 1u);
  EXPECT_TRUE(SameRect(proposed[0], {100, 100, 360, 250})) << Show(proposed[0]);
  // The left border dragged far right: the right edge stays, the left gives way.
  sim::Drag(101, 175, 290, 175, 1);
  ASSERT_EQ(proposed.size(), 2u);
  EXPECT_TRUE(SameRect(proposed[1], {210, 100, 360, 250})) << Show(proposed[1]);
  EXPECT_TRUE(SameRect(WindowRectOf(a), {210, 100, 360, 250}));
}

TEST_F(SizeLoop, AHandlersRoundingCarriesIntoTheNextStepOnlyFromTheLastRect) {
  const struct {
    sim::SizingSteps steps;
    LONG right;
  } cases[] = {
      // Each 3-pixel step rounds back, and the next one starts from there.
      {sim::SizingSteps::FromLastRect, 300},
      // The edge follows the cursor, not the last step.
      {sim::SizingSteps::FromStart, 330},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.steps));
    sim::SetSizingSteps(c.steps);
    HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kStart);
    On(a, WM_SIZING, [](HWND, UINT, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
      auto* r = reinterpret_cast<RECT*>(lParam);
      // Rounds the width to the nearest 10. For example, a width of 203 becomes (203 + 5) / 10 *
      // 10 = 200.
      r->right = r->left + 10 * ((r->right - r->left + 5) / 10);
      return TRUE;
    });
    // Ten steps of 3 pixels each. Built from the last rectangle, each step gives 203, which rounds
    // back to 200. Built from the start, the last step asks for 230, which stays 230, so right is
    // 330.
    sim::Drag(kRightBorder.x, kRightBorder.y, kRightBorder.x + 30, kRightBorder.y, 10);
    EXPECT_TRUE(SameRect(WindowRectOf(a), {100, 100, c.right, 250})) << Show(WindowRectOf(a));
    DestroyWindow(a);
  }
}

TEST_F(SizeLoop, OutlineSizingSizesTheWindowOnceAtTheEnd) {
  sim::SetDragFullWindows(false);
  HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kStart);
  sim::MouseMove(kRightBorder.x, kRightBorder.y);
  sim::MouseDown();
  sim::MouseMove(kRightBorder.x + 10, kRightBorder.y);
  sim::MouseMove(kRightBorder.x + 20, kRightBorder.y);
  // With outline sizing, the window keeps its rectangle while the mouse moves.
  EXPECT_TRUE(SameRect(WindowRectOf(a), kStart));
  ClearLog();
  sim::MouseUp();
  EXPECT_TRUE(SameRect(WindowRectOf(a), {100, 100, 320, 250}));
  // Releasing the button sizes the window in one change, to the last outline: 100 + 220 = 320 on
  // the right.
  EXPECT_EQ(Of(WM_WINDOWPOSCHANGED).size(), 1u);
}

}  // namespace
}  // namespace simtest
