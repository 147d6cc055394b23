/*
 * Checks the simulated modal move loop that a caption press or SC_MOVE starts: which messages
 * reach the window and in what order, where the window ends up, and what ends the loop. Create,
 * On, Seen, Of and Lines come from the InputTest fixture, and sim::InSizeMoveLoop and
 * sim::SizeMoveWindow report the loop's state between inputs. Drags come from sim::Drag, from
 * direct mouse calls, or from queued input that sim::RunUntilIdle drains. Most tests clear the log
 * once the setup is done so that only the loop's own messages are compared.
 */
#include <algorithm>

#include "InputTestSupport.h"

namespace simtest {
namespace {

using MoveLoop = InputTest;

// A captioned window; its caption is the band y 104..122 between x 104 and 295.
constexpr RECT kStart{100, 100, 300, 250};
// This point lies within the caption band above, so a press here hits the caption.
constexpr POINT kCaption{200, 110};

// The filter given to Seen: other traffic, such as mouse moves and paints, drops out of the
// compared sequences.
const std::initializer_list<UINT> kLoopMessages = {
    WM_NCLBUTTONDOWN, WM_NCLBUTTONUP,       WM_LBUTTONUP,        WM_SYSCOMMAND,     WM_GETMINMAXINFO, WM_ENTERSIZEMOVE,
    WM_MOVING,        WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_CAPTURECHANGED, WM_EXITSIZEMOVE};

TEST_F(MoveLoop, APressOnTheCaptionRunsTheLoopEvenWithoutMoving) {
  HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kStart);
  sim::MouseMove(kCaption.x, kCaption.y);
  ClearLog();
  sim::MouseDown();
  EXPECT_EQ(Seen(kLoopMessages),
            Lines({"A WM_NCLBUTTONDOWN", "A WM_SYSCOMMAND", "A WM_GETMINMAXINFO", "A WM_ENTERSIZEMOVE"}));
  EXPECT_EQ(Of(WM_SYSCOMMAND)[0].wParam, 0xF012u);
  EXPECT_TRUE(sim::InSizeMoveLoop()) << "DefWindowProc has returned; the loop goes on";
  EXPECT_EQ(sim::SizeMoveWindow(), a);
  EXPECT_EQ(GetCapture(), a);

  // Releasing without moving ends the loop: the capture goes, WM_EXITSIZEMOVE follows, and the
  // window stays at kStart.
  sim::MouseUp();
  EXPECT_EQ(Seen(kLoopMessages), Lines({"A WM_NCLBUTTONDOWN", "A WM_SYSCOMMAND", "A WM_GETMINMAXINFO",
                                        "A WM_ENTERSIZEMOVE", "A WM_CAPTURECHANGED", "A WM_EXITSIZEMOVE"}));
  EXPECT_FALSE(sim::InSizeMoveLoop());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(SameRect(WindowRectOf(a), kStart));
}

// What a WM_MOVING handler sees at each step of a drag.
struct MovingStep {
  // The rectangle that lParam points to on entry, before the handler changes it.
  RECT proposed;
  RECT window;  // where the window was when the step came
};

class MoveLoopDrag : public MoveLoop {
 protected:
  // Records each WM_MOVING; at the second step the handler puts the window
  // elsewhere, at another size, as a bar snapping to an edge does.
  HWND CreateSnappingWindow() {
    HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kStart);
    On(a, WM_MOVING, [this, a](HWND, UINT, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
      auto* r = reinterpret_cast<RECT*>(lParam);
      steps_.push_back({*r, WindowRectOf(a)});
      // The replacement sits at (300, 0) and is 120 by 60, unlike the window's 200 by 150.
      if (steps_.size() == 2) *r = RECT{300, 0, 420, 60};
      return TRUE;
    });
    return a;
  }
  std::vector<MovingStep> steps_;
};

TEST_F(MoveLoopDrag, LiveDragProposesFromWhereTheLastStepLeftTheWindow) {
  HWND a = CreateSnappingWindow();
  ClearLog();
  sim::Drag(kCaption.x, kCaption.y, kCaption.x + 40, kCaption.y + 20, 4);  // steps of (10, 5)
  // Step 1 offsets kStart by (10, 5). Step 2 proposes another (10, 5) and is snapped to {300, 0,
  // 420, 60}, so the window moves to (300, 0) and keeps 200 by 150. Step 3 starts from the
  // handler's rectangle, not the window, giving {310, 5, 430, 65}. Step 4 ends at (320, 10), so
  // the window ends at {320, 10, 520, 160}.
  const RECT proposed[] = {{110, 105, 310, 255}, {120, 110, 320, 260}, {310, 5, 430, 65}, {320, 10, 440, 70}};
  // The window takes the position of the handler's rectangle, not its size.
  const RECT window[] = {kStart, {110, 105, 310, 255}, {300, 0, 500, 150}, {310, 5, 510, 155}};
  ASSERT_EQ(steps_.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(SameRect(steps_[i].proposed, proposed[i])) << Show(steps_[i].proposed);
    EXPECT_TRUE(SameRect(steps_[i].window, window[i])) << Show(steps_[i].window);
  }
  EXPECT_TRUE(SameRect(WindowRectOf(a), {320, 10, 520, 160}));
  // Each step moves the window; none sizes it, so none asks the tracking sizes.
  std::vector<std::string> expected =
      Lines({"A WM_NCLBUTTONDOWN", "A WM_SYSCOMMAND", "A WM_GETMINMAXINFO", "A WM_ENTERSIZEMOVE"});
  for (int i = 0; i < 4; ++i) {
    expected.push_back("A WM_MOVING");
    expected.push_back("A WM_WINDOWPOSCHANGING");
    expected.push_back("A WM_WINDOWPOSCHANGED");
  }
  expected.push_back("A WM_CAPTURECHANGED");
  expected.push_back("A WM_EXITSIZEMOVE");
  EXPECT_EQ(Seen(kLoopMessages), expected);
}

TEST_F(MoveLoopDrag, OutlineDragMovesTheWindowOnceAtTheEnd) {
  sim::SetDragFullWindows(false);
  HWND a = CreateSnappingWindow();
  ClearLog();
  sim::Drag(kCaption.x, kCaption.y, kCaption.x + 40, kCaption.y + 20, 4);
  // Outline mode proposes the same chain of rectangles as the live drag, while the window stays at
  // kStart until the loop ends.
  ASSERT_EQ(steps_.size(), 4u);
  EXPECT_TRUE(SameRect(steps_[2].proposed, {310, 5, 430, 65})) << "the outline is the base of the next step";
  for (const MovingStep& s : steps_) EXPECT_TRUE(SameRect(s.window, kStart)) << "only the outline moves";
  EXPECT_TRUE(SameRect(WindowRectOf(a), {320, 10, 520, 160}));
  std::vector<std::string> seen = Seen(kLoopMessages);
  // Only the last four logged messages are compared.
  EXPECT_EQ(std::vector<std::string>(seen.end() - 4, seen.end()),
            Lines({"A WM_WINDOWPOSCHANGING", "A WM_WINDOWPOSCHANGED", "A WM_CAPTURECHANGED", "A WM_EXITSIZEMOVE"}))
      << "the window is in place before the loop ends";
}

TEST_F(MoveLoop, EachStepSeesTheCursorAndKeysOfItsOwnMove) {
  HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kStart);
  struct Step {
    LONG x;
    bool ctrl;
  };
  std::vector<Step> steps;
  On(a, WM_MOVING, [&](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Each step is expected to see the cursor and Ctrl state of the move that caused it, not the
    // state left by later queued input.
    steps.push_back({GET_X_LPARAM(GetMessagePos()), GetKeyState(VK_CONTROL) < 0});
    return TRUE;
  });
  sim::MouseMove(kCaption.x, kCaption.y);
  sim::MouseDown();
  // The rest of the drag arrives while the program is busy.
  sim::QueueMouseMove(210, 110);
  sim::QueueKeyDown(VK_CONTROL);
  sim::QueueMouseMove(220, 110);
  sim::QueueKeyUp(VK_CONTROL);
  sim::QueueMouseMove(230, 110);
  sim::QueueMouseUp();
  sim::RunUntilIdle();
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].x, 210);
  EXPECT_FALSE(steps[0].ctrl);
  EXPECT_EQ(steps[1].x, 220);
  EXPECT_TRUE(steps[1].ctrl);
  EXPECT_EQ(steps[2].x, 230);
  EXPECT_FALSE(steps[2].ctrl);
  EXPECT_FALSE(sim::InSizeMoveLoop());
  // Three moves of 10 px put the window 30 px to the right.
  EXPECT_TRUE(SameRect(WindowRectOf(a), {130, 100, 330, 250}));
}

TEST_F(MoveLoop, AHandlerThatPumpsMessagesDoesNotNestSteps) {
  HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kStart);
  int depth = 0, deepest = 0, steps = 0;
  On(a, WM_MOVING, [&](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // depth counts nested entries; pumping inside the handler must not start the next step within
    // this one, so deepest stays 1.
    deepest = std::max(deepest, ++depth);
    ++steps;
    sim::RunUntilIdle();  // as a handler that lets the program breathe
    --depth;
    return TRUE;
  });
  sim::MouseMove(kCaption.x, kCaption.y);
  sim::MouseDown();
  sim::QueueMouseMove(210, 110);
  sim::QueueKeyDown(VK_SHIFT);  // keeps the moves apart in the queue
  sim::QueueMouseMove(220, 110);
  sim::QueueMouseUp();
  sim::RunUntilIdle();
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(deepest, 1);
  EXPECT_FALSE(sim::InSizeMoveLoop());
  EXPECT_TRUE(SameRect(WindowRectOf(a), {120, 100, 320, 250}));
}

TEST_F(MoveLoop, EscapePutsTheWindowBack) {
  for (bool live : {true, false}) {
    SCOPED_TRACE(live ? "live" : "outline");
    sim::SetDragFullWindows(live);
    HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kStart);
    sim::MouseMove(kCaption.x, kCaption.y);
    sim::MouseDown();
    sim::MouseMove(kCaption.x + 30, kCaption.y + 30);
    ClearLog();
    // In either mode, Escape ends the loop and restores kStart; the loop consumes the key, so no
    // WM_KEYDOWN reaches the window.
    sim::KeyDown(VK_ESCAPE);
    EXPECT_FALSE(sim::InSizeMoveLoop());
    EXPECT_TRUE(SameRect(WindowRectOf(a), kStart)) << Show(WindowRectOf(a));
    EXPECT_EQ(Seen({WM_CAPTURECHANGED, WM_EXITSIZEMOVE, WM_KEYDOWN}),
              Lines({"A WM_CAPTURECHANGED", "A WM_EXITSIZEMOVE"}))
        << "the loop takes the key";
    // Releasing the key and the button and destroying the window let the next round start from
    // scratch.
    sim::KeyUp(VK_ESCAPE);
    sim::MouseUp();
    DestroyWindow(a);
  }
}

TEST_F(MoveLoop, TheLoopStopsWhenItsWindowLosesTheCaptureOrGoes) {
  HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kStart);
  On(a, WM_MOVING, [](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    ReleaseCapture();
    return TRUE;
  });
  sim::MouseMove(kCaption.x, kCaption.y);
  sim::MouseDown();
  sim::MouseMove(kCaption.x + 10, kCaption.y);
  ClearLog();
  // The first step released the capture, so this move ends the loop without WM_MOVING and reaches
  // the window as an ordinary WM_NCMOUSEMOVE.
  sim::MouseMove(kCaption.x + 20, kCaption.y);
  EXPECT_FALSE(sim::InSizeMoveLoop());
  EXPECT_EQ(Seen({WM_MOVING, WM_EXITSIZEMOVE, WM_NCMOUSEMOVE}), Lines({"A WM_EXITSIZEMOVE", "A WM_NCMOUSEMOVE"}))
      << "the move that finds the capture gone is an ordinary one";
  sim::MouseUp();

  // Without the releasing handler, a second press starts a loop that only the window's destruction
  // ends.
  handlers_.clear();
  sim::MouseDown();
  ASSERT_TRUE(sim::InSizeMoveLoop());
  DestroyWindow(a);
  EXPECT_FALSE(sim::InSizeMoveLoop());
  sim::MouseMove(500, 500);
  sim::MouseUp();
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MoveLoop, ALoopStartedFromTheKeyboardFollowsTheMouseUntilAPress) {
  HWND a = Create("A", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kStart);
  sim::MouseMove(kCaption.x, kCaption.y);
  sim::RunUntilIdle();
  // SC_MOVE starts the loop with no button pressed; the window then follows the cursor's offset,
  // (10, 10) here.
  SendMessage(a, WM_SYSCOMMAND, SC_MOVE, 0);
  ASSERT_TRUE(sim::InSizeMoveLoop());
  sim::MouseMove(kCaption.x + 10, kCaption.y + 10);
  EXPECT_TRUE(SameRect(WindowRectOf(a), {110, 110, 310, 260}));
  ClearLog();
  sim::MouseDown();
  EXPECT_FALSE(sim::InSizeMoveLoop());
  EXPECT_EQ(Seen({WM_CAPTURECHANGED, WM_EXITSIZEMOVE, WM_NCLBUTTONDOWN}),
            Lines({"A WM_CAPTURECHANGED", "A WM_EXITSIZEMOVE"}))
      << "the press that ends the loop is the loop's";
  sim::MouseUp();
}

}  // namespace
}  // namespace simtest
