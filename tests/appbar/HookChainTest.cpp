/*
 * Exercises the chain of window procedures that hook components build on a form's window. Each
 * hook added becomes the new head of the chain, so it sees a message first before the form and
 * last after it, nesting around the older hooks. After every add and remove, HookTest's recorded
 * base procedures let a test check the whole chain. When a window is recreated or destroyed, one
 * WM_REHOOK is posted to the hook list's window and handled in list order. Handled messages, hooks
 * deleted mid-message, exceptions passed to the application's handler and the top-most exchange
 * between components are covered too.
 */
#include <algorithm>
#include <numeric>

#include "HookTestSupport.h"
#include "AppBar/hooks/HookMessages.h"

using namespace appbar;
using namespace appbar::forms;

namespace hooktest {
namespace {

using HookChain = HookTest;

TEST_F(HookChain, ChainHoldsAfterEveryAddAndRemoveInEveryOrder) {
  // Four hooks on one window, and four spread over two windows, removed in
  // every possible order.
  for (bool twoWindows : {false, true}) {
    // Starting sorted, next_permutation walks all 24 removal orders and returns false once it
    // wraps back to 0123. With two windows, i % 2 puts A and C on the first window and B and D on
    // the second, so a probe sent to the first window shows only C nested around A.
    std::vector<int> order(4);
    std::iota(order.begin(), order.end(), 0);
    do {
      SCOPED_TRACE(::testing::Message() << (twoWindows ? "two windows" : "one window") << ", removal order " << order[0]
                                        << order[1] << order[2] << order[3]);
      TestForm* forms[2] = {NewForm(), twoWindows ? NewForm() : nullptr};
      std::vector<Probe*> probes;
      for (int i = 0; i < 4; ++i) {
        probes.push_back(Add(forms[twoWindows ? i % 2 : 0], std::string(1, char('A' + i))));
        ExpectChainsIntact("after an add");
      }
      log.clear();
      SendMessage(forms[0]->Handle(), kProbe, 0, 0);
      if (twoWindows)
        EXPECT_EQ(log, (std::vector<std::string>{"C before", "A before", "A after", "C after"}));
      else
        EXPECT_EQ(log, (std::vector<std::string>{"D before", "C before", "B before", "A before", "A after", "B after",
                                                 "C after", "D after"}));
      for (int i : order) {
        delete probes[static_cast<size_t>(i)];
        ExpectChainsIntact("after a remove");
      }
      delete forms[0];
      // In the one-window case the second form is null and deleting it does nothing. baseProcs is
      // cleared because both windows are gone and the next pass records new ones.
      delete forms[1];
      baseProcs.clear();
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

TEST_F(HookChain, HandledFormMessageAnswersZeroAndSkipsTheForm) {
  TestForm* form = NewForm();
  Probe* a = Add(form, "A");
  Probe* b = Add(form, "B");
  b->beforeForm = [](Probe&, TMessage& m, bool& handled) {
    if (m.Msg == kProbe) handled = true;
  };
  a->afterForm = [](Probe&, TMessage& m) { m.Result = 99; };
  log.clear();
  // B handles the message, so the call answers 0 even though A's after step would set 99. B still
  // gets its own after call, while A and the form are skipped.
  EXPECT_EQ(SendMessage(form->Handle(), kProbe, 0, 0), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"B before", "B after"})) << "the earlier hook and the form never see it";
}

TEST_F(HookChain, RehookFollowsARecreatedWindowInOrder) {
  TestForm* form = NewForm();
  Probe* a = Add(form, "A");
  Probe* b = Add(form, "B");
  // When A's recreated callback runs, B is not yet hooked on the new window, which shows that the
  // rehook works through the list oldest first.
  a->recreated = [&](Probe&) { log.push_back(b->Hooked() ? "B already hooked" : "B not hooked yet"); };
  int rehooks = 0;
  sim::SetMessageSpy([&](HWND, UINT msg, WPARAM, LPARAM) { rehooks += msg == WM_REHOOK; });
  HWND old = form->Handle();
  form->RecreateWnd();
  HWND fresh = form->Handle();
  ASSERT_NE(fresh, old);
  EXPECT_EQ(a->FormHandle(), old) << "until the posted rehook runs, the hooks hold the old window";
  log.clear();
  sim::RunUntilIdle();
  sim::SetMessageSpy(nullptr);
  EXPECT_EQ(rehooks, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"A recreated", "B not hooked yet", "B recreated"}));
  EXPECT_EQ(a->FormHandle(), fresh);
  EXPECT_EQ(b->FormHandle(), fresh);
  baseProcs.erase(old);
  // A was hooked first, so the previous procedure it saved is the new window's own one, and that
  // becomes the base for the chain check.
  baseProcs[fresh] = a->OldWndProc();
  ExpectChainsIntact("after the rehook");
  log.clear();
  SendMessage(fresh, kProbe, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"B before", "A before", "A after", "B after"}));
}

TEST_F(HookChain, DestroyingTheWindowAsksForOneRehookAndNoneWhenTheFormGoes) {
  TestForm* form = NewForm();
  Add(form, "A");
  Add(form, "B");
  int rehooks = 0;
  sim::SetMessageSpy([&](HWND, UINT msg, WPARAM, LPARAM) { rehooks += msg == WM_REHOOK; });
  DestroyWindow(form->Handle());
  sim::RunUntilIdle();
  EXPECT_EQ(rehooks, 1);

  rehooks = 0;
  delete form;  // its components are marked as being destroyed before its window goes
  sim::RunUntilIdle();
  sim::SetMessageSpy(nullptr);
  EXPECT_EQ(rehooks, 0);
  baseProcs.clear();
}

TEST_F(HookChain, RehookForAnUnknownWindowChangesNothing) {
  TestForm* form = NewForm();
  Probe* a = Add(form, "A");
  // The lParam names a window that no hook holds, so the rehook finds nothing to move and no hook
  // is told.
  PostMessage(HookList->ListWnd(), WM_REHOOK, 0, 12345);
  log.clear();
  sim::RunUntilIdle();
  EXPECT_TRUE(log.empty());
  ExpectChainsIntact("after a stray rehook");
  EXPECT_EQ(SendMessage(HookList->ListWnd(), WM_QUERYENDSESSION, 0, 0), TRUE) << "other messages get the default";
  delete a;
}

TEST_F(HookChain, AHookDestroyedDuringThePreviousProcedureGetsNoAfterMessage) {
  TestForm* form = NewForm();
  Probe* a = Add(form, "A");
  Probe* b = Add(form, "B");
  a->beforeForm = [&](Probe&, TMessage& m, bool&) {
    if (m.Msg == kProbe && b) {
      // A, the older hook, runs its before step after B's, so B is deleted while the message is
      // still passing down the chain below it. B then gets no after call, and the chain must still
      // be whole.
      delete b;
      b = nullptr;
    }
  };
  log.clear();
  SendMessage(form->Handle(), kProbe, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"B before", "A before", "A after"}));
  ExpectChainsIntact("after the hook left mid-message");
}

TEST_F(HookChain, AFailureInAHookReachesTheApplicationAndTheWindowGoesOn) {
  TestForm* form = NewForm();
  Probe* a = Add(form, "A");
  Probe* b = Add(form, "B");
  b->beforeForm = [](Probe&, TMessage& m, bool&) {
    if (m.Msg == kProbe && m.WParam == 1) throw Exception("before failed");
  };
  a->afterForm = [](Probe&, TMessage& m) {
    if (m.WParam == 2) throw Exception("after failed");
  };
  SendMessage(form->Handle(), kProbe, 1, 0);
  SendMessage(form->Handle(), kProbe, 2, 0);
  EXPECT_EQ(failures, (std::vector<std::string>{"before failed", "after failed"}));
  // Each failure reaches the application's OnException with the throwing probe as the sender.
  EXPECT_EQ(failureSenders, (std::vector<TObject*>{b, a}));
  log.clear();
  SendMessage(form->Handle(), kProbe, 0, 0);
  EXPECT_EQ(log.size(), 4u) << "every hook still sees the form's messages";
}

TEST_F(HookChain, TopMostExchangeEndsAtRunTimeAndInDesignMode) {
  for (bool design : {false, true}) {
    SCOPED_TRACE(design ? "design mode" : "run time");
    TestForm* form = NewForm();
    if (design) form->EnterDesignMode();
    Probe* a = Add(form, "A");
    Probe* b = Add(form, "B");
    HWND h = form->Handle();
    LONG_PTR exStyle = GetWindowLongPtr(h, GWL_EXSTYLE);
    int sent = 0;
    // The spy counts WM_TOPMOSTCHANGED sent to the form's window: once at run time, where the
    // window also becomes top-most, and twice in design mode, where the extended style is left as
    // it was.
    sim::SetMessageSpy([&](HWND w, UINT msg, WPARAM, LPARAM) { sent += w == h && msg == WM_TOPMOSTCHANGED; });
    a->SetTopMost(true);
    sim::SetMessageSpy(nullptr);
    EXPECT_TRUE(a->GetTopMost());
    EXPECT_TRUE(b->GetTopMost());
    if (design) {
      EXPECT_EQ(sent, 2) << "each component passes the change on once";
      EXPECT_EQ(GetWindowLongPtr(h, GWL_EXSTYLE), exStyle) << "design mode never moves the window";
    } else {
      EXPECT_EQ(sent, 1);
      EXPECT_TRUE(GetWindowLongPtr(h, GWL_EXSTYLE) & WS_EX_TOPMOST);
    }
    delete form;
    baseProcs.clear();
  }
}

TEST_F(HookChain, ConstructionNeedsAForm) {
  std::vector<std::string> ignored;
  // An owner that is not a form is refused with EComponentError, and HookList stays null.
  EXPECT_THROW(Probe(app.get(), "X", ignored), EComponentError);
  EXPECT_EQ(HookList, nullptr) << "a component that never came to be leaves no list behind";
}

}  // namespace
}  // namespace hooktest
