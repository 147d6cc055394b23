/*
 * Tests of the simulated window manager's geometry: frame sizes taken from style bits,
 * client-to-screen mapping, how WM_WINDOWPOSCHANGING and WM_GETMINMAXINFO handlers reshape a
 * SetWindowPos, clamping at the ends of the int range, child placement and hit-testing, and the
 * recorded frames of a slide. Each test builds windows through the WindowTest fixture, which logs
 * every message its procedure sees and lets a test answer one message of one window through On.
 * Trace then filters that log by message kind. The sim:: calls drain the queue, read simulated
 * time and read back the slide the window manager last recorded.
 */
#include <limits>

#include "WindowTestSupport.h"
#include "RectComparison.h"

namespace simtest {
namespace {

using Geometry = WindowTest;

// One style pair and the window rectangle expected around a 100 x 100 client. The insets are the
// frame: {-4, -23, 104, 104} means 4 pixels on the sides and bottom and 23 on top, and the
// tool-window rows show a top 3 pixels shorter.
struct FrameCase {
  DWORD style;
  DWORD exStyle;
  RECT expected;  // AdjustWindowRectEx of the client (0, 0, 100, 100)
};

TEST_F(Geometry, FramesFollowTheStyles) {
  const DWORD captioned = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
  const FrameCase cases[] = {
      {WS_OVERLAPPEDWINDOW, 0, {-4, -23, 104, 104}},
      {captioned, WS_EX_DLGMODALFRAME, {-4, -23, 104, 104}},
      {captioned, WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME, {-4, -20, 104, 104}},
      {captioned, WS_EX_TOOLWINDOW, {-4, -20, 104, 104}},
      {WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME, {-4, -4, 104, 104}},
      {WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, {-3, -22, 103, 103}},
      {WS_POPUP | WS_THICKFRAME, 0, {-3, -3, 103, 103}},
      {WS_POPUP | WS_BORDER, 0, {-1, -1, 101, 101}},
      {WS_POPUP, 0, {0, 0, 100, 100}},
      {WS_POPUP, WS_EX_DLGMODALFRAME, {-3, -3, 103, 103}},
  };
  for (const FrameCase& c : cases) {
    RECT r{0, 0, 100, 100};
    // FALSE says the window has no menu, so no menu bar height is added to the top inset.
    AdjustWindowRectEx(&r, c.style, FALSE, c.exStyle);
    EXPECT_TRUE(EqualRect(&r, &c.expected)) << "style " << std::hex << c.style << " ex " << c.exStyle << ": "
                                            << std::dec << r.left << " " << r.top << " " << r.right << " " << r.bottom;
  }
}

TEST_F(Geometry, ClientAreaOfACaptionedSizeableWindow) {
  // The window is 322 x 193 at (240, 177). The client is 322 - 2*4 = 314 wide and 193 - 23 - 4 =
  // 166 high, and its origin is at (240 + 4, 177 + 23) = (244, 200).
  HWND h = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {240, 177, 240 + 322, 177 + 193});
  RECT client;
  GetClientRect(h, &client);
  EXPECT_EQ(client.right, 314);
  EXPECT_EQ(client.bottom, 166);
  POINT origin{0, 0};
  ClientToScreen(h, &origin);
  EXPECT_EQ(origin.x, 244);
  EXPECT_EQ(origin.y, 200);
  // Mapping the point back must undo ClientToScreen exactly, bringing (244, 200) back to the
  // client origin.
  ScreenToClient(h, &origin);
  EXPECT_EQ(origin.x, 0);
}

TEST_F(Geometry, FrameChangesOnlyWithFrameChanged) {
  HWND h = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 200, 200});
  // Only the style word changes here. The client keeps the old 23-pixel top and 4-pixel bottom, so
  // it stays 200 - 27 high.
  SetWindowLongPtr(h, GWL_STYLE, GetWindowLongPtr(h, GWL_STYLE) & ~WS_CAPTION);
  RECT client;
  GetClientRect(h, &client);
  EXPECT_EQ(client.bottom, 200 - 27) << "the old frame stays until the window is told";
  // SWP_FRAMECHANGED makes the window manager recompute the frame from the new style. The other
  // flags keep position, size, z-order and activation as they were.
  SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  GetClientRect(h, &client);
  EXPECT_EQ(client.bottom, 200 - 6) << "a sizing frame without a caption is three pixels";
  EXPECT_EQ(client.right, 200 - 6);
  RECT outer;
  GetWindowRect(h, &outer);
  EXPECT_EQ(outer.bottom, 200) << "the outer rectangle keeps its place";
}

TEST_F(Geometry, ChangingHandlerCanKeepTheWindowInPlace) {
  HWND h = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {10, 10, 210, 210});
  On(h, WM_WINDOWPOSCHANGING, [](HWND, UINT, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
    // Setting SWP_NOMOVE and SWP_NOSIZE in the WINDOWPOS makes the window manager ignore the
    // requested (500, 400) and 300 x 300.
    reinterpret_cast<WINDOWPOS*>(lp)->flags |= SWP_NOMOVE | SWP_NOSIZE;
    return 0;
  });
  // The log is cleared so the trace below holds only what this SetWindowPos sends.
  ClearLog();
  SetWindowPos(h, nullptr, 500, 400, 300, 300, SWP_NOZORDER);
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.right, 210);
  // Nothing moved, so nothing says it did.
  EXPECT_TRUE(Trace({WM_MOVE, WM_SIZE}).empty());
}

TEST_F(Geometry, ChangingHandlerCanRewriteTheRectangle) {
  HWND h = Create("A", WS_POPUP | WS_VISIBLE, {0, 0, 50, 50});
  On(h, WM_WINDOWPOSCHANGING, [](HWND, UINT, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
    auto* wp = reinterpret_cast<WINDOWPOS*>(lp);
    // Only x and cx are rewritten; y and cy keep the request. The window therefore lands at (7,
    // 100) with a width of 70, and its right edge is 77.
    wp->x = 7;
    wp->cx = 70;
    return 0;
  });
  ClearLog();
  SetWindowPos(h, nullptr, 100, 100, 100, 100, SWP_NOZORDER);
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 7);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(r.right, 77);
  EXPECT_EQ(Trace({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
            (std::vector<std::string>{"A WM_WINDOWPOSCHANGING", "A WM_WINDOWPOSCHANGED", "A WM_MOVE", "A WM_SIZE"}));
}

TEST_F(Geometry, SizeableWindowsKeepWithinTheirTrackingSizes) {
  HWND h = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // A 20 x 5 request on a sizeable window is raised to the minimum tracking size that
  // WM_GETMINMAXINFO reports by default.
  SetWindowPos(h, nullptr, 0, 0, 20, 5, SWP_NOZORDER | SWP_NOMOVE);
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINTRACK));
  // With the minimum tracking size zeroed, the same 20 x 5 request is kept as given.
  On(h, WM_GETMINMAXINFO, [](HWND, UINT, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
    reinterpret_cast<MINMAXINFO*>(lp)->ptMinTrackSize = POINT{0, 0};
    return 0;
  });
  SetWindowPos(h, nullptr, 0, 0, 20, 5, SWP_NOZORDER | SWP_NOMOVE);
  GetWindowRect(h, &r);
  EXPECT_EQ(r.right - r.left, 20);
  EXPECT_EQ(r.bottom - r.top, 5);
}

TEST_F(Geometry, EdgesPastTheCoordinateRangeStopAtItsEnds) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  HWND h = Create("A", WS_POPUP | WS_VISIBLE);
  // The left edge kMax - 10 plus a width of 200 would pass the int range, so the right edge stops
  // at kMax and the window is only 10 wide. The top kMin plus 150 fits, so bottom is kMin + 150.
  SetWindowPos(h, nullptr, kMax - 10, kMin, 200, 150, SWP_NOZORDER);
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, kMax - 10);
  EXPECT_EQ(r.right, kMax);
  EXPECT_EQ(r.top, kMin);
  EXPECT_EQ(r.bottom, kMin + 150);
  // SWP_NOSIZE reuses the clamped 10 x 150 size. Horizontally this fits from kMin. The top at kMax
  // leaves no room, so the bottom stops at kMax and the height becomes 0.
  SetWindowPos(h, nullptr, kMin, kMax, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, kMin);
  EXPECT_EQ(r.right, kMin + 10) << "moved with the size it had";
  EXPECT_EQ(r.top, kMax);
  EXPECT_EQ(r.bottom, kMax);
}

TEST_F(Geometry, ChildrenMoveWithTheirParent) {
  HWND parent = Create("P", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
  // The child rectangle is in the parent's client coordinates. The parent's client starts at (100
  // + 4, 100 + 23), so the child's screen left is 114 and its top is 143.
  HWND child = Create("C", WS_CHILD | WS_VISIBLE, {10, 20, 60, 40}, 0, parent);
  RECT r;
  GetWindowRect(child, &r);
  EXPECT_EQ(r.left, 100 + 4 + 10);
  EXPECT_EQ(r.top, 100 + 23 + 20);
  // Moving the parent to (0, 0) carries the child with it: its screen left becomes 4 + 10 = 14.
  SetWindowPos(parent, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  GetWindowRect(child, &r);
  EXPECT_EQ(r.left, 14);
  // p is the client point (15, 25) in screen coordinates. It lies inside the child's (10, 20)-(60,
  // 40).
  POINT p{4 + 15, 23 + 25};
  EXPECT_EQ(WindowFromPoint(p), child);
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{15, 25}), child);
  // The client point (5, 5) lies outside the child, so the parent itself is returned.
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{5, 5}), parent);
  // Disabling the child makes WindowFromPoint skip it for the same point.
  EnableWindow(child, FALSE);
  EXPECT_EQ(WindowFromPoint(p), parent) << "a disabled child leaves the point to its parent";
}

// The parent's client is 300 - 8 = 292 wide. The child spans client x 250 to 312.
TEST_F(Geometry, AChildReachingIntoItsParentsFrameIsClippedThere) {
  // Client 292 x 173 at (104, 123): the child runs 20 pixels past its right side.
  HWND parent = Create("P", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
  HWND child = Create("C", WS_CHILD | WS_VISIBLE, {250, 10, 312, 40}, 0, parent);
  // Client x 280 is inside both the child and the parent's client.
  EXPECT_EQ(WindowFromPoint(POINT{104 + 280, 140}), child);
  // Client x 294 is past the client's right edge at 292. It is frame, so the overhanging part of
  // the child does not take the point.
  EXPECT_EQ(WindowFromPoint(POINT{104 + 294, 140}), parent) << "the frame is the parent's";
}

// The window covers screen (100, 100)-(300, 300). The border is 4 pixels, and the caption runs
// down to y 123.
TEST_F(Geometry, DefaultHitTestFollowsTheFrame) {
  HWND h = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 300, 300});
  // The hit-test point goes in screen coordinates, packed as x in the low word and y in the high
  // word.
  auto hit = [&](int x, int y) { return SendMessage(h, WM_NCHITTEST, 0, MAKELPARAM(x, y)); };
  EXPECT_EQ(hit(150, 150), HTCLIENT);
  EXPECT_EQ(hit(150, 110), HTCAPTION);
  EXPECT_EQ(hit(101, 200), HTLEFT);
  EXPECT_EQ(hit(298, 200), HTRIGHT);
  EXPECT_EQ(hit(200, 101), HTTOP);
  EXPECT_EQ(hit(200, 298), HTBOTTOM);
  EXPECT_EQ(hit(101, 101), HTTOPLEFT);
  EXPECT_EQ(hit(298, 298), HTBOTTOMRIGHT);
  // 99 is left of the window's left edge at 100, so the point falls outside every frame part.
  EXPECT_EQ(hit(99, 200), HTNOWHERE);
  EXPECT_EQ(hit(300, 200), HTNOWHERE) << "right edges are exclusive";
}

// The rectangles a program puts a window at in one stretch, without reading
// its queue, are the frames of a slide; the window manager's own moves and a
// lone move leave the last slide as it was.
TEST_F(Geometry, TheLastSlideIsTheLastRunOfMovesBetweenTwoReadsOfTheQueue) {
  HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 100, 100});
  HWND b = Create("B", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{200, 0, 300, 100});
  // Draining the queue ends any earlier stretch of moves, so the slide recorded next starts with
  // the first move below.
  sim::RunUntilIdle();
  const DWORD start = sim::Now();
  // Each call sets x and a width of 200 + x, so the right edge is 200 + 2x. For x = 10, 20 and 30
  // the frames are (10, 0, 220, 100), (20, 0, 240, 100) and (30, 0, 260, 100).
  for (int x : {10, 20, 30}) SetWindowPos(a, nullptr, x, 0, 200 + x, 100, SWP_NOZORDER | SWP_NOACTIVATE);
  const std::vector<sim::SlideFrame> frames = sim::LastSlideFrames(a);
  ASSERT_EQ(frames.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const LONG x = 10 * static_cast<LONG>(i + 1);
    EXPECT_EQ(frames[i].rect, (RECT{x, 0, 200 + 2 * x, 100})) << i;
    // The first frame is stamped at start and each later move 10 ms after the one before, so the
    // stamps are 0, 10 and 20.
    EXPECT_EQ(frames[i].time - start, 10 * i) << "each move costs simulated time";
  }

  // A new read of the queue starts a new stretch. The lone move and the z-order change in it must
  // leave the 3-frame slide in place.
  sim::RunUntilIdle();
  SetWindowPos(a, nullptr, 50, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(sim::LastSlideFrames(a).size(), 3u) << "a lone move is no slide";
  SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(sim::LastSlideFrames(a).size(), 3u) << "a change of z-order alone is no frame";

  sim::RunUntilIdle();
  SetWindowPos(b, nullptr, 210, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(b, nullptr, 220, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Two moves of b in one stretch make a new slide. Only one last slide is kept, so a's is gone.
  EXPECT_TRUE(sim::LastSlideFrames(a).empty()) << "the last slide is another window's";
  EXPECT_EQ(sim::LastSlideFrames(b).size(), 2u);
}

}  // namespace
}  // namespace simtest
