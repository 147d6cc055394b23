/*
 * Checks the pool of window procedures that MakeObjectInstance hands out, each bound to a callable
 * taking a TMessage. The tests cover several behaviours: distinct bindings reach their own
 * objects, a freed procedure is handed out again, a method may free its own procedure mid-call, a
 * full pool throws and recovers, exceptions go to a failure handler, and TUtilityWindow routes
 * messages through one. The fixture records every procedure made through Make and frees them all
 * in TearDown, which then expects the pool empty. A test that frees one itself must therefore drop
 * it from made first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "platform/forms/Exceptions.h"
#include "platform/forms/UtilityWindow.h"
#include "platform/sim/drivers/Driver.h"

using namespace appbar::forms;

namespace {

struct Receiver {
  int id;
  std::vector<UINT> seen;
  void WndProc(TMessage& m) {
    seen.push_back(m.Msg);
    // Result encodes both the receiver and the WParam, so id 1 with WParam 5 answers 105; the
    // tests tell from it which object a procedure reached.
    m.Result = id * 100 + static_cast<LRESULT>(m.WParam);
  }
};

class Thunks : public ::testing::Test {
 protected:
  void SetUp() override { sim::ResetDesktop(); }
  void TearDown() override {
    for (WNDPROC p : made) FreeObjectInstance(p);
    EXPECT_EQ(ObjectInstancesInUse(), 0u);
    sim::ResetDesktop();
  }
  WNDPROC Make(Receiver& r) {
    // The lambda holds r by reference, so the Receiver must outlive the procedure until TearDown
    // frees it.
    WNDPROC p = MakeObjectInstance([&r](TMessage& m) { r.WndProc(m); });
    made.push_back(p);
    return p;
  }
  std::vector<WNDPROC> made;
};

TEST_F(Thunks, EachBindingIsADistinctProcedureReachingItsObject) {
  Receiver a{1, {}}, b{2, {}};
  WNDPROC pa = Make(a), pb = Make(b);
  EXPECT_NE(pa, pb);
  EXPECT_EQ(pa(nullptr, WM_USER, 5, 0), 105);
  EXPECT_EQ(pb(nullptr, WM_USER, 7, 0), 207);
  EXPECT_EQ(a.seen, std::vector<UINT>{WM_USER});
  EXPECT_EQ(b.seen, std::vector<UINT>{WM_USER});
}

TEST_F(Thunks, AFreedProcedureIsReused) {
  Receiver a{1, {}}, b{2, {}};
  WNDPROC first = Make(a);
  FreeObjectInstance(first);
  // first is already free, so it leaves made to keep TearDown from freeing it twice; Make(b) then
  // records it again.
  made.clear();
  EXPECT_EQ(Make(b), first);
  EXPECT_EQ(first(nullptr, WM_USER, 0, 0), 200) << "the reused procedure reaches its new object";
  EXPECT_TRUE(a.seen.empty());
  FreeObjectInstance(nullptr);  // ignored
}

TEST_F(Thunks, AMethodMayFreeItsOwnProcedureWhileItRuns) {
  auto captured = std::make_shared<int>(7);
  const std::weak_ptr<int> watch = captured;
  WNDPROC self = nullptr;
  WNDPROC madeMeanwhile = nullptr;
  int readAfterFree = 0;
  LRESULT nestedAnswer = -1;
  // The method frees its own procedure before anything else, then makes another, reads a capture
  // and calls itself, so what follows checks what stays alive until it returns.
  self = MakeObjectInstance([captured, &self, &madeMeanwhile, &readAfterFree, &nestedAnswer, this](TMessage& m) {
    FreeObjectInstance(self);
    madeMeanwhile = MakeObjectInstance([](TMessage&) {});
    made.push_back(madeMeanwhile);
    readAfterFree = *captured;
    nestedAnswer = self(nullptr, WM_USER, 0, 0);
    m.Result = 42;
  });
  // Only the lambda's copy now holds the int, so watch expires exactly when the method itself is
  // destroyed.
  captured.reset();
  EXPECT_EQ(self(nullptr, WM_USER, 0, 0), 42);
  EXPECT_EQ(readAfterFree, 7) << "the method's captures outlive its own release";
  EXPECT_EQ(nestedAnswer, 0) << "a freed procedure reaches nothing";
  EXPECT_NE(madeMeanwhile, self) << "a procedure still running is not handed out again";
  EXPECT_TRUE(watch.expired()) << "the freed method goes once its call returns";
  // Only madeMeanwhile is left in use, and TearDown frees it through made.
  EXPECT_EQ(ObjectInstancesInUse(), 1u);
}

TEST_F(Thunks, AFullPoolRaisesAndRecovers) {
  // One receiver per slot fills the pool exactly, so the next request has nowhere to go.
  std::vector<Receiver> receivers(kObjectInstanceCount, Receiver{0, {}});
  std::set<WNDPROC> distinct;
  for (Receiver& r : receivers) distinct.insert(Make(r));
  EXPECT_EQ(distinct.size(), kObjectInstanceCount);
  Receiver extra{9, {}};
  EXPECT_THROW(MakeObjectInstance([&](TMessage& m) { extra.WndProc(m); }), EOutOfResources);
  // Freeing one and dropping it from made makes room and keeps TearDown from freeing it twice.
  FreeObjectInstance(made.back());
  made.pop_back();
  EXPECT_NO_THROW(Make(extra));
}

TEST_F(Thunks, AFailureNeverLeavesTheProcedure) {
  std::exception_ptr caught;
  SetObjectInstanceFailureHandler([&](std::exception_ptr e) { caught = e; });
  WNDPROC p = MakeObjectInstance([](TMessage& m) {
    m.Result = 3;
    throw Exception("boom");
  });
  made.push_back(p);
  // The throw is handed to the handler, and the call still answers the Result set before it, 3.
  EXPECT_EQ(p(nullptr, WM_USER, 0, 0), 3);
  ASSERT_TRUE(caught);
  EXPECT_THROW(std::rethrow_exception(caught), Exception);
  // Cleared so a handler capturing this test's local is not left installed.
  SetObjectInstanceFailureHandler(nullptr);
}

TEST_F(Thunks, UtilityWindowRoutesItsMessagesAndCleansUp) {
  Receiver r{4, {}};
  HWND handle;
  {
    // The window's procedure counts in ObjectInstancesInUse; leaving the scope destroys the window
    // and gives it back.
    TUtilityWindow window([&](TMessage& m) { r.WndProc(m); });
    handle = window.Handle();
    ASSERT_TRUE(IsWindow(handle));
    EXPECT_FALSE(IsWindowVisible(handle));
    // Receiver 4 with WParam 1 answers 4 * 100 + 1 = 401.
    EXPECT_EQ(SendMessage(handle, WM_USER, 1, 0), 401);
    EXPECT_EQ(ObjectInstancesInUse(), 1u);
  }
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(r.seen, std::vector<UINT>{WM_USER}) << "destruction is not reported to the method";
  EXPECT_EQ(ObjectInstancesInUse(), 0u);
}

}  // namespace
