/*
 * These tests check how the bar talks to the simulated shell, using the calls the shell records.
 * Each wrapper case is run once and compared with the APPBARDATA it filled, the result it returned
 * and the rectangle it handed back. In design mode, and while a layout is being read, every
 * wrapper answers 1 without calling the shell. Registration follows the bar's own register and
 * unregister calls, whatever the shell answers. AutoHideEdge asks about the edges in the order 0
 * to 3 and stops at the first one that is held.
 */
#include <functional>
#include <string>

#include "AppBarTestSupport.h"
#include "platform/forms/LayoutReader.h"

using namespace appbar;
using namespace appbar::forms;

namespace appbartest {
namespace {

using ShellChannel = AppBarTest;

// One call through each wrapper, with what it must put into APPBARDATA.
struct WrapperCase {
  const char* name;
  std::function<UINT_PTR(TTestAppBar&, RECT&)> call;
  DWORD message;
  // The raw uEdge expected: bpLeft 0, bpTop 1, bpRight 2 and bpBottom 3, while Activate is
  // expected to send 4.
  UINT edge;
  LPARAM lParam;
  // When this is false the rectangle is not passed, so the record's rc must stay all zeros.
  bool carriesRect;
};

// Each lambda takes the rectangle by reference, so the cases that carry it can have the shell's
// answer written back into the caller's RECT.
std::vector<WrapperCase> WrapperCases() {
  return {
      {"Activate", [](TTestAppBar& bar, RECT&) { return bar.Shell().Activate(); }, ABM_ACTIVATE, 4, 0, false},
      {"AppBarMessage with an edge",
       [](TTestAppBar& bar, RECT&) { return bar.Shell().AppBarMessage(ABM_GETAUTOHIDEBAR, TAppBarPlacement::bpRight); },
       ABM_GETAUTOHIDEBAR, 2, 0, false},
      {"AppBarMessage with an lParam",
       [](TTestAppBar& bar, RECT&) {
         return bar.Shell().AppBarMessage(ABM_SETAUTOHIDEBAR, TAppBarPlacement::bpTop, 1);
       },
       ABM_SETAUTOHIDEBAR, 1, 1, false},
      {"QueryPos", [](TTestAppBar& bar, RECT& r) { return bar.Shell().QueryPos(TAppBarPlacement::bpBottom, r); },
       ABM_QUERYPOS, 3, 0, true},
      {"AppBarMessage with a rectangle",
       [](TTestAppBar& bar, RECT& r) { return bar.Shell().AppBarMessage(ABM_SETPOS, TAppBarPlacement::bpLeft, 5, &r); },
       ABM_SETPOS, 0, 5, true},
  };
}

TEST_F(ShellChannel, EveryWrapperFillsTheRecordAndTakesTheRectangleBack) {
  TTestAppBar* bar = StartBar();
  const HWND hwnd = form->Handle();
  for (const WrapperCase& c : WrapperCases()) {
    SCOPED_TRACE(c.name);
    RECT rect{0, 0, 1024, 768};
    ClearCalls();
    const UINT_PTR result = c.call(*bar, rect);
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    const APPBARDATA& passed = calls[0].passed;
    EXPECT_EQ(calls[0].message, c.message);
    EXPECT_EQ(passed.cbSize, sizeof(APPBARDATA));
    EXPECT_EQ(passed.hWnd, hwnd);
    EXPECT_EQ(passed.uCallbackMessage, WM_APPBARNOTIFY);
    EXPECT_EQ(passed.uEdge, c.edge);
    EXPECT_EQ(passed.lParam, c.lParam);
    EXPECT_EQ(result, calls[0].result);
    if (c.carriesRect) {
      // The full 1024x768 screen goes out unchanged, and the caller's copy takes the answer, whose
      // bottom is 738 rather than 768.
      EXPECT_EQ(passed.rc, (RECT{0, 0, 1024, 768}));
      EXPECT_EQ(rect, calls[0].returned.rc) << "the shell's answer comes back";
      EXPECT_EQ(rect, (RECT{0, 0, 1024, 738})) << "cut off the taskbar";
    } else {
      EXPECT_EQ(passed.rc, (RECT{0, 0, 0, 0}));
    }
  }
}

// A component a layout creates around the bar, to look at it while the
// layout is read: placed after the bar, it is handed its container while the
// bar still reads its properties; placed before it, it hears of the end of
// loading while the bar is still loading.
class TStreamProbe : public TComponent {
 public:
  using TComponent::TComponent;
  std::string_view ClassName() const override { return "TStreamProbe"; }
  // The reader calls this when it hands the component its container, so a probe declared after the
  // bar looks while the bar is still reading.
  void SetParentComponent(TComponent* parent) override {
    TComponent::SetParentComponent(parent);
    Look();
  }

 protected:
  // Loaded runs once loading ends, so a probe declared before the bar looks while the bar is still
  // loading.
  void Loaded() override {
    TComponent::Loaded();
    Look();
  }

 private:
  void Look() {
    auto* host = dynamic_cast<THostForm*>(Owner());
    // Nothing happens unless the owner is a THostForm with a probe set.
    if (host != nullptr && host->StreamProbe) host->StreamProbe();
  }
};

TEST_F(ShellChannel, DesignModeAndStreamingAnswerOneWithoutTheShell) {
  auto expectSilent = [](TTestAppBar& bar) {
    for (const WrapperCase& c : WrapperCases()) {
      RECT rect{1, 2, 3, 4};
      const size_t before = sim::AppBarCalls().size();
      // 1 is the fixed answer here, not a result from the shell; the rectangle and the call count
      // must not change.
      EXPECT_EQ(c.call(bar, rect), 1u) << c.name;
      EXPECT_EQ(rect, (RECT{1, 2, 3, 4})) << c.name << " leaves the rectangle";
      EXPECT_EQ(sim::AppBarCalls().size(), before) << c.name << " reaches no shell";
    }
    EXPECT_EQ(bar.AutoHideEdge(), kNoPlacement);
  };

  NewForm();
  form->EnterDesignMode();
  // The bar is created directly on a form in design mode, so no layout is involved.
  expectSilent(*new TTestAppBar(form));
  EXPECT_TRUE(Calls().empty());
  delete form;

  NewForm();
  std::vector<std::string> stages;
  form->StreamProbe = [&] {
    // Before's first look comes before AppBar1 has been created, so a missing bar is skipped.
    auto* bar = dynamic_cast<TTestAppBar*>(form->FindComponent("AppBar1"));
    if (bar == nullptr) return;
    const TComponentState state = bar->ComponentState();
    // csReading is tested first, and any look where neither flag is set records nothing and checks
    // nothing.
    if (state.Contains(TComponentStateFlag::csReading)) {
      stages.push_back("reading");
    } else if (state.Contains(TComponentStateFlag::csLoading)) {
      stages.push_back("loading");
    } else {
      return;
    }
    expectSilent(*bar);
  };
  TComponentClasses classes = BarClasses();
  classes.Register<TStreamProbe>("TStreamProbe");
  ReadLayout(*form,
             "object Form1: THostForm\n"
             "  object Before: TStreamProbe\n  end\n"
             "  object AppBar1: TAppBar\n  end\n"
             "  object After: TStreamProbe\n  end\n"
             "end\n",
             classes);
  // Exactly one check per stage, in the order the two probes see them.
  EXPECT_EQ(stages, (std::vector<std::string>{"reading", "loading"}));
}

TEST_F(ShellChannel, RegistrationIsKeptWhateverTheShellAnswers) {
  TTestAppBar* bar = StartBar();
  const HWND hwnd = form->Handle();

  // A registered bar sends ABM_REMOVE once; the second call below finds nothing to remove and
  // sends nothing.
  bar->Shell().UnregisterAppBar();
  EXPECT_EQ(Sent(), std::vector<DWORD>{ABM_REMOVE});
  EXPECT_FALSE(bar->Shell().Registered());
  EXPECT_FALSE(IsRegistered(hwnd));
  ClearCalls();
  bar->Shell().UnregisterAppBar();
  EXPECT_TRUE(Calls().empty()) << "an unregistered bar has nothing to remove";

  // Unregistered, the bar still tells the shell of every placement.
  bar->SetPlacement(TAppBarPlacement::bpLeft);
  // The four ABM_GETAUTOHIDEBAR messages look up the auto-hide edge for edges 0 to 3, and then
  // come the query, set and activate steps of placing the bar.
  EXPECT_EQ(Sent(), (std::vector<DWORD>{ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR, ABM_GETAUTOHIDEBAR,
                                        ABM_QUERYPOS, ABM_SETPOS, ABM_ACTIVATE}));
  EXPECT_FALSE(bar->Shell().Registered());
  EXPECT_FALSE(IsRegistered(hwnd));

  // The shell refuses a window it already knows; the bar counts itself registered all the same.
  APPBARDATA data{};
  data.cbSize = sizeof(APPBARDATA);
  data.hWnd = hwnd;
  // Registering the window here makes the bar's own ABM_NEW come back 0.
  ASSERT_NE(SHAppBarMessage(ABM_NEW, &data), 0u);
  ClearCalls();
  bar->Shell().RegisterAppBar();
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].result, 0u);
  EXPECT_TRUE(bar->Shell().Registered());
}

TEST_F(ShellChannel, AutoHideEdgeIsTheFirstHeldInShellOrder) {
  TTestAppBar* bar = StartBar();
  EXPECT_EQ(bar->AutoHideEdge(), kNoPlacement);
  std::vector<UINT> asked;
  for (const sim::AppBarCall& call : Calls()) asked.push_back(call.passed.uEdge);
  // With no auto-hide bar held, every edge is asked, from left to bottom.
  EXPECT_EQ(asked, (std::vector<UINT>{0, 1, 2, 3}));

  ASSERT_NE(bar->Shell().AppBarMessage(ABM_SETAUTOHIDEBAR, TAppBarPlacement::bpBottom, 1), 0u);
  ASSERT_NE(bar->Shell().AppBarMessage(ABM_SETAUTOHIDEBAR, TAppBarPlacement::bpTop, 1), 0u);
  ClearCalls();
  // Both bottom (3) and top (1) are held, and top is asked first, so the lookup ends after edge 1.
  EXPECT_EQ(bar->AutoHideEdge(), TAppBarPlacement::bpTop);
  asked.clear();
  for (const sim::AppBarCall& call : Calls()) asked.push_back(call.passed.uEdge);
  EXPECT_EQ(asked, (std::vector<UINT>{0, 1})) << "the later edges are not asked";

  // Placing the bar lets go of the edge it finds first.
  bar->SetPlacement(TAppBarPlacement::bpFloat);
  // Only the edge found first, top, is released; the hold on bottom stays with the form.
  EXPECT_EQ(sim::AutoHideBar(ABE_TOP), nullptr);
  EXPECT_EQ(sim::AutoHideBar(ABE_BOTTOM), form->Handle());
}

}  // namespace
}  // namespace appbartest
