// Where bars may sit: the position rule of ABM_QUERYPOS/ABM_SETPOS, the work
// area, and what removing a bar gives back.
#include <algorithm>
#include <array>

#include "ShellTestSupport.h"

namespace simtest {
namespace {

using ShellPosition = ShellTest;

// Matches the default primary screen; the taskbar's 30 pixels at the bottom leave 738 for the work
// area.
constexpr RECT kScreen{0, 0, 1024, 768};

struct DockRequest {
  const char* name;
  UINT edge;
  int thickness;
  // Bars are always registered as A, B, C, so A has precedence over B and B over C, whatever the
  // docking order.
  RECT expected;  // once every bar has followed the others' changes
};

// With the taskbar on the bottom (0, 738, 1024, 768), registered A, B, C in this order.
constexpr std::array<DockRequest, 3> kThreeBars{{
    {"A", ABE_LEFT, 100, {0, 0, 100, 738}},
    {"B", ABE_TOP, 50, {100, 0, 1024, 50}},
    {"C", ABE_RIGHT, 80, {944, 50, 1024, 738}},
}};

// The array starts sorted, so next_permutation walks all six docking orders before it returns
// false. Each pass destroys its bars, so the next pass starts from the taskbar alone.
TEST_F(ShellPosition, ThreeBarsGetTheSameStripsInEveryOrderOfDocking) {
  std::array<size_t, 3> order{0, 1, 2};
  do {
    SCOPED_TRACE("docking order " + std::string(kThreeBars[order[0]].name) + kThreeBars[order[1]].name +
                 kThreeBars[order[2]].name);
    std::array<HWND, 3> bars{};
    for (size_t i = 0; i < bars.size(); ++i) bars[i] = NewBar(kThreeBars[i].name);
    for (size_t i : order) {
      Dock(bars[i], kThreeBars[i].edge, kThreeBars[i].thickness);
      // Re-docking on each ABN_POSCHANGED lets a bar that docked first give way to
      // earlier-registered bars that dock later, so each order reaches the same strips.
      FollowPositionChanges(bars[i], kThreeBars[i].edge, kThreeBars[i].thickness);
      sim::RunUntilIdle();
    }
    for (size_t i = 0; i < bars.size(); ++i) EXPECT_EQ(Box(StripOf(bars[i])), Box(kThreeBars[i].expected));
    // The work area is what is left over: 100 from A on the left, 50 from B on the top, 1024 - 80
    // = 944 from C on the right, and 738 from the taskbar at the bottom.
    EXPECT_EQ(Box(WorkArea()), Box(RECT{100, 50, 944, 738}));

    // Destroying a bar's window unregisters it and frees its strip.
    for (HWND bar : bars) DestroyWindow(bar);
    EXPECT_EQ(Box(WorkArea()), Box(RECT{0, 0, 1024, 738})) << "only the taskbar keeps its strip";
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(ShellPosition, QueryCutsTheProposalBackFromEarlierBarsOnly) {
  HWND left = NewBar("Left");
  ASSERT_EQ(Box(Dock(left, ABE_LEFT, 100)), Box(RECT{0, 0, 100, 738}));
  HWND later = NewBar("Later");
  HWND stranger = Create("Stranger");  // not a bar

  struct Case {
    const char* what;
    HWND asking;
    UINT edge;
    RECT proposed;
    RECT expected;
  } cases[] = {
      {"top: clipped by the left bar and the taskbar", later, ABE_TOP, kScreen, {100, 0, 1024, 738}},
      {"left: pushed inward past the left bar", later, ABE_LEFT, kScreen, {100, 0, 1024, 738}},
      {"bottom: above the taskbar", later, ABE_BOTTOM, {0, 700, 1024, 768}, {100, 700, 1024, 738}},
      {"clear of every strip: unchanged", later, ABE_TOP, {200, 0, 800, 50}, {200, 0, 800, 50}},
      {"within the left bar: left empty, not inside out", later, ABE_LEFT, {10, 10, 90, 90}, {90, 10, 90, 90}},
      {"the left bar itself: only the taskbar is earlier", left, ABE_LEFT, kScreen, {0, 0, 1024, 738}},
      {"a window that is no bar: every strip counts", stranger, ABE_TOP, kScreen, {100, 0, 1024, 738}},
      {"no edge: reserves nothing, unchanged", later, 4, kScreen, kScreen},
      {"empty rectangle: unchanged", later, ABE_LEFT, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // ABM_QUERYPOS returns 1 in every case. It only rewrites rc and never records a strip.
    APPBARDATA data = Data(c.asking, c.edge, c.proposed);
    EXPECT_EQ(Send(ABM_QUERYPOS, data), 1u) << c.what;
    EXPECT_EQ(Box(data.rc), Box(c.expected)) << c.what;
  }
  EXPECT_EQ(Box(WorkArea()), Box(RECT{100, 0, 1024, 738})) << "queries reserve nothing";
}

// Only the bars whose strip was not the one set hear ABN_POSCHANGED, and only when a strip
// actually changed.
TEST_F(ShellPosition, SetPosStoresTheStripAndTellsTheOthersOnlyOfChanges) {
  HWND a = NewBar("A"), b = NewBar("B");
  Dock(a, ABE_TOP, 40);
  sim::RunUntilIdle();
  ClearLog();

  APPBARDATA data = Data(b, ABE_BOTTOM, {0, 600, 1024, 768});
  EXPECT_EQ(Send(ABM_SETPOS, data), 1u);
  // The bottom proposal reaches 768 and is cut to 738, the taskbar's top.
  EXPECT_EQ(Box(data.rc), Box(RECT{0, 600, 1024, 738})) << "the caller gets the granted strip back";
  EXPECT_EQ(Box(StripOf(b)), Box(data.rc));
  // A's 40 pixels at the top and B's strip from 600 down leave 40..600.
  EXPECT_EQ(Box(WorkArea()), Box(RECT{0, 40, 1024, 600}));
  sim::RunUntilIdle();
  EXPECT_EQ(Notifications(), std::vector<std::string>{"A ABN_POSCHANGED 0"}) << "the bar that moved is not told";

  ClearLog();
  data = Data(b, ABE_BOTTOM, {0, 600, 1024, 768});
  Send(ABM_SETPOS, data);
  sim::RunUntilIdle();
  EXPECT_TRUE(Notifications().empty()) << "the same strip again is no news";

  // Only a real edge with an empty rectangle frees a strip; a request without
  // an edge is ignored, as real shells ignore it.
  const struct {
    const char* what;
    UINT edge;
    RECT kept;
    RECT workArea;
  } releases[] = {
      {"no edge: changes nothing", 4, {0, 600, 1024, 738}, {0, 40, 1024, 600}},
      {"an edge and no rectangle: holds no strip", ABE_LEFT, {}, {0, 40, 1024, 738}},
  };
  for (const auto& c : releases) {
    ClearLog();
    // The rectangle is empty in both cases, so only the edge decides whether B's strip is freed.
    data = Data(b, c.edge, {});
    EXPECT_EQ(Send(ABM_SETPOS, data), 1u) << c.what;
    EXPECT_EQ(Box(StripOf(b)), Box(c.kept)) << c.what;
    EXPECT_EQ(Box(WorkArea()), Box(c.workArea)) << c.what;
    sim::RunUntilIdle();
    // An ignored request tells no one, while freeing B's strip tells A.
    EXPECT_EQ(Notifications().empty(), c.edge == 4) << c.what << ": the others hear of changes only";
  }
}

TEST_F(ShellPosition, BarsThatRedockOnEveryChangeSettle) {
  // Each bar answers ABN_POSCHANGED with ABM_QUERYPOS and ABM_SETPOS; if the
  // shell told the others of every ABM_SETPOS, they would never stop.
  HWND a = NewBar("A"), b = NewBar("B");
  FollowPositionChanges(a, ABE_BOTTOM, 40);
  FollowPositionChanges(b, ABE_BOTTOM, 40);
  // B docks first, then A, so A's change reaches B and B's re-dock reaches A. Each SETPOS that
  // changes nothing sends nothing, which is what lets this end.
  Dock(b, ABE_BOTTOM, 40);
  Dock(a, ABE_BOTTOM, 40);
  EXPECT_NO_THROW(sim::RunUntilIdle());
  // A registered first, so it keeps the strip next to the taskbar: 738 - 40 = 698. B stacks above
  // it, from 658 to 698.
  EXPECT_EQ(Box(StripOf(a)), Box(RECT{0, 698, 1024, 738}));
  EXPECT_EQ(Box(StripOf(b)), Box(RECT{0, 658, 1024, 698})) << "stacked inward above the earlier bar";
}

TEST_F(ShellPosition, RemovingABarGivesItsStripBackAndTellsTheOthers) {
  // Both ways of leaving must free the strip and notify the others the same way.
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "window destroyed" : "ABM_REMOVE");
    std::array<HWND, 3> bars{};
    for (size_t i = 0; i < bars.size(); ++i) {
      bars[i] = NewBar(kThreeBars[i].name);
      Dock(bars[i], kThreeBars[i].edge, kThreeBars[i].thickness);
      FollowPositionChanges(bars[i], kThreeBars[i].edge, kThreeBars[i].thickness);
    }
    sim::RunUntilIdle();
    ClearLog();

    HWND top = bars[1];
    if (destroy) {
      DestroyWindow(top);
    } else {
      EXPECT_EQ(Send(ABM_REMOVE, top), 1u);
    }
    // B's top strip is freed before any message runs. A and C have not re-docked yet, so the left
    // and right cuts remain while the top is free.
    EXPECT_EQ(Box(WorkArea()), Box(RECT{100, 0, 944, 738})) << "the top strip is free at once";
    sim::RunUntilIdle();
    std::vector<std::string> heard = Notifications();
    // A and C are told first. Their re-docks may then add more notifications, so only the first
    // two are checked.
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + 2),
              (std::vector<std::string>{"A ABN_POSCHANGED 0", "C ABN_POSCHANGED 0"}))
        << "then A hears of C taking the space";
    // The bar being removed gets no callback about its own removal.
    EXPECT_TRUE(std::none_of(Log().begin(), Log().end(),
                             [&](const Delivered& d) { return d.hwnd == top && d.msg == kBarNotify; }));
    // C registered after B, so with B gone C re-docks from the top of the screen down to the
    // taskbar.
    EXPECT_EQ(Box(StripOf(bars[2])), Box(RECT{944, 0, 1024, 738})) << "the right bar grew into the space";
    auto registered = sim::RegisteredBars();
    EXPECT_TRUE(
        std::none_of(registered.begin(), registered.end(), [&](const sim::AppBar& b) { return b.hwnd == top; }));
    if (!destroy) {
      // The second removal finds no registration and returns 0.
      EXPECT_EQ(Send(ABM_REMOVE, top), 0u) << "a bar is removed once";
    }

    for (HWND bar : bars) DestroyWindow(bar);
  }
}

}  // namespace
}  // namespace simtest
