#include <cstdint>

#include "AppBarTestSupport.h"

using namespace appbar;
using namespace appbar::forms;

namespace appbartest {
namespace {

class Sliding : public AppBarTest {
 protected:
  // Where a frame `t` of `duration` milliseconds into a slide from `from` to
  // `to` puts the window: each coordinate and extent moves in proportion,
  // rounded toward the start.
  static RECT Frame(const RECT& from, const RECT& to, int64_t t, int64_t duration) {
    auto along = [&](int64_t a, int64_t b) { return static_cast<LONG>(a - (a - b) * t / duration); };
    const LONG left = along(from.left, to.left);
    const LONG top = along(from.top, to.top);
    return RECT{left, top, left + along(from.right - from.left, to.right - to.left),
                top + along(from.bottom - from.top, to.bottom - to.top)};
  }

  // Each move but the last is the frame of its time since the first; the last
  // is the target.
  void ExpectSlide(const RECT& from, const RECT& to, DWORD duration, size_t frames) {
    ASSERT_EQ(Moves().size(), frames + 1);
    const DWORD start = Moves().front().time;
    for (size_t i = 0; i < frames; ++i) {
      const DWORD t = Moves()[i].time - start;
      EXPECT_LT(t, duration);
      EXPECT_EQ(Moves()[i].rect, Frame(from, to, t, duration)) << "frame at " << t << " ms";
    }
    EXPECT_EQ(Moves().back().rect, to);
    EXPECT_EQ(WindowRect(form->Handle()), to);
  }
};

TEST_F(Sliding, HidingSlidesFrameByFrameOnTheClock) {
  // A left bar 100 wide slides from 0 to -98 in 200 ms; each move costs 10.
  sim::SetScreenSize(640, 480);
  TTestAppBar* bar = StartBar();
  bar->Docking().SetWidth(100);
  bar->SetAutoHide(true);
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  bar->ShowBar(true);
  ClearMoves();
  bar->ShowBarUnlessVetoed(false);

  const RECT shown{0, 0, 100, 480};
  const RECT hidden{-98, 0, 2, 480};
  ExpectSlide(shown, hidden, 200, 20);
  EXPECT_EQ(Moves()[0].rect, shown) << "the first frame is where the bar was";
  EXPECT_EQ(Moves()[10].time - Moves()[0].time, 100u);
  EXPECT_EQ(Moves()[10].rect.left, -49);
}

TEST_F(Sliding, FramesFollowElapsedTimeNotTheirCount) {
  const struct {
    DWORD moveCost;
    uint16_t slideTime;
    size_t frames;
  } cases[] = {{10, 200, 20}, {30, 200, 7}, {70, 200, 3}, {10, 25, 3}, {300, 200, 1}};
  const RECT target{0, 0, 32, 738};  // docked left, resized on the way
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "moves cost " << c.moveCost << " ms, slide " << c.slideTime << " ms");
    TTestAppBar* bar = StartBar();
    bar->Sliding().SlideTime = c.slideTime;
    sim::SetWindowPosCost(c.moveCost);
    bar->SetPlacement(TAppBarPlacement::bpLeft);
    ExpectSlide(kFloatRect, target, c.slideTime, c.frames);
    sim::SetWindowPosCost(10);
    delete form;
  }
}

TEST_F(Sliding, NoFramesWhenSlidingDoesNotApply) {
  const struct {
    const char* name;
    bool enabled;
    bool fullDrag;
    uint16_t slideTime;
  } cases[] = {
      {"sliding disabled", false, true, 200},
      {"outline dragging", true, false, 200},
      {"no slide time", true, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TTestAppBar* bar = StartBar();
    bar->Sliding().Enabled = c.enabled;
    bar->Sliding().SlideTime = c.slideTime;
    sim::SetDragFullWindows(c.fullDrag);
    bar->SetPlacement(TAppBarPlacement::bpTop);
    ASSERT_EQ(Moves().size(), 1u);
    EXPECT_EQ(Moves()[0].rect, (RECT{0, 0, 1024, 32}));
    sim::SetDragFullWindows(true);
    delete form;
  }
}

TEST_F(Sliding, SlideSpanningTheTickCountWrapEndsOnTime) {
  TTestAppBar* bar = StartBar();
  sim::AdvanceClock(0xFFFFFFFFu - sim::Now() - 95);
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  ExpectSlide(kFloatRect, RECT{0, 0, 32, 738}, 200, 20);
}

TEST_F(Sliding, ASlideTakesTheLongestSlideAtMostAndStaysBetweenItsEnds) {
  // Over a far way: up to the longest slide the time is as set; beyond it,
  // up to the largest SlideTime a Word holds, the slide takes the longest
  // slide's time and the value stays as set.
  constexpr DWORD kLongest = TAppBarSliding::kLongestSlide;
  const struct {
    uint16_t slideTime;
    DWORD duration;
  } cases[] = {{999, 999}, {kLongest, kLongest}, {kLongest + 1, kLongest}, {60000, kLongest}, {65535, kLongest}};
  const RECT far{40100, 100, 40300, 250};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "slide time " << c.slideTime);
    TTestAppBar* bar = StartBar();
    bar->Sliding().SlideTime = c.slideTime;
    sim::SetWindowPosCost(100);
    bar->SlideTo(far);
    ExpectSlide(kFloatRect, far, c.duration, 10);
    EXPECT_EQ(bar->Sliding().SlideTime, c.slideTime);
    sim::SetWindowPosCost(10);
    delete form;
  }
}

// Every frame of a slide from one edge to another lies between its ends; the
// limits of the edge it slides to hold for where it ends, not for the way there.
TEST_F(Sliding, FramesFromEdgeToEdgeIgnoreTheTargetsLimits) {
  const RECT left{0, 0, 32, 738};
  const RECT top{0, 0, 1024, 32};
  const struct {
    TAppBarPlacement from, to;
    RECT start, end;
  } cases[] = {{TAppBarPlacement::bpLeft, TAppBarPlacement::bpTop, left, top},
               {TAppBarPlacement::bpTop, TAppBarPlacement::bpLeft, top, left}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << int(c.from) << " to " << int(c.to));
    TTestAppBar* bar = StartBar();
    bar->SetPlacement(c.from);
    ASSERT_EQ(WindowRect(form->Handle()), c.start);
    ClearMoves();
    bar->SetPlacement(c.to);
    ExpectSlide(c.start, c.end, 200, 20);
    delete form;
  }
}

}  // namespace
}  // namespace appbartest
