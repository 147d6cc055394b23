/*
 * Tests of the application-window hook that probes attach through a form. Each test sends kProbe
 * to the application window and compares the shared log of "app before" and "app after" entries
 * with the order it expects. Probes are created with Add and may be deleted in any order, even
 * from inside another probe's step. The tests check that the remaining hooks keep working, that
 * the window procedure is put back after the last probe goes, that design mode leaves the
 * application window alone, and that a throwing hook is reported through failures and
 * failureSenders.
 */
#include <algorithm>
#include <numeric>

#include "HookTestSupport.h"

using namespace appbar::forms;

namespace hooktest {
namespace {

using AppHook = HookTest;

TEST_F(AppHook, HandledApplicationMessageAnswersOne) {
  TestForm* form = NewForm();
  Probe* a = Add(form, "A");
  a->beforeApp = [](Probe&, TMessage& m, bool& handled) {
    if (m.Msg == kProbe) handled = true;
  };
  log.clear();
  // Setting handled makes SendMessage return 1, yet the after step still runs, so both entries are
  // logged.
  EXPECT_EQ(SendMessage(app->Handle(), kProbe, 0, 0), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"A app before", "A app after"}));
}

TEST_F(AppHook, HooksLeaveInAnyOrderAndTheOthersKeepWorking) {
  HWND appWnd = app->Handle();
  // The application window's procedure before any probe exists, compared once all three probes are
  // gone.
  auto own = reinterpret_cast<WNDPROC>(GetWindowLongPtr(appWnd, GWLP_WNDPROC));
  std::vector<int> order(3);
  std::iota(order.begin(), order.end(), 0);
  // order starts sorted from iota, so next_permutation visits all six removal orders of 0, 1 and
  // 2.
  do {
    SCOPED_TRACE(::testing::Message() << "removal order " << order[0] << order[1] << order[2]);
    TestForm* form = NewForm();
    std::vector<Probe*> probes = {Add(form, "A"), Add(form, "B"), Add(form, "C")};
    std::vector<std::string> alive = {"A", "B", "C"};
    for (int i : order) {
      delete probes[static_cast<size_t>(i)];
      alive.erase(std::find(alive.begin(), alive.end(), std::string(1, char('A' + i))));
      log.clear();
      SendMessage(appWnd, kProbe, 0, 0);
      std::vector<std::string> expected;
      // Before steps run from the newest probe back to the oldest, after steps oldest first: with
      // A and C alive the log is "C app before", "A app before", "A app after", "C app after".
      for (auto it = alive.rbegin(); it != alive.rend(); ++it) expected.push_back(*it + " app before");
      for (const std::string& tag : alive) expected.push_back(tag + " app after");
      EXPECT_EQ(log, expected);
    }
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtr(appWnd, GWLP_WNDPROC)), own)
        << "the last one out puts the window's own procedure back";
    delete form;
    baseProcs.clear();
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(AppHook, AHookDestroyedDuringThePreviousProcedureGetsNoAfterMessage) {
  TestForm* form = NewForm();
  Probe* a = Add(form, "A");
  Probe* b = Add(form, "B");
  // b is captured by reference, so nulling it keeps the second send from deleting it again.
  a->beforeApp = [&b](Probe&, TMessage& m, bool&) {
    if (m.Msg != kProbe || !b) return;
    delete b;
    b = nullptr;
  };
  log.clear();
  SendMessage(app->Handle(), kProbe, 0, 0);
  // B, added last, runs its before step first; deleted during A's before step, it gets no after
  // entry.
  EXPECT_EQ(log, (std::vector<std::string>{"B app before", "A app before", "A app after"}));
  log.clear();
  SendMessage(app->Handle(), kProbe, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"A app before", "A app after"}));
}

TEST_F(AppHook, DesignModeLeavesTheApplicationWindowAlone) {
  HWND appWnd = app->Handle();
  auto own = GetWindowLongPtr(appWnd, GWLP_WNDPROC);
  TestForm* form = NewForm();
  form->EnterDesignMode();
  Probe* a = Add(form, "A");
  EXPECT_FALSE(a->AppHooked());
  EXPECT_TRUE(a->Hooked()) << "the form is hooked in design mode too";
  EXPECT_EQ(GetWindowLongPtr(appWnd, GWLP_WNDPROC), own);
  delete a;
  EXPECT_EQ(GetWindowLongPtr(appWnd, GWLP_WNDPROC), own);
}

TEST_F(AppHook, AFailureStopsAtTheHookAndReachesTheApplication) {
  TestForm* form = NewForm();
  Probe* a = Add(form, "A");
  a->beforeApp = [](Probe&, TMessage& m, bool&) {
    if (m.Msg == kProbe) throw Exception("app hook failed");
  };
  log.clear();
  EXPECT_EQ(SendMessage(app->Handle(), kProbe, 0, 0), 1) << "the result it had when the failure came";
  EXPECT_TRUE(log.empty()) << "the steps after the failure are skipped";
  // The exception's text and the probe whose hook threw are each recorded once.
  EXPECT_EQ(failures, std::vector<std::string>{"app hook failed"});
  EXPECT_EQ(failureSenders, std::vector<TObject*>{a});
}

}  // namespace
}  // namespace hooktest
