/*
 * Gives each hook test a fresh simulated desktop and application, and collects the exceptions that
 * reach the application's handler. It records each new form's own window procedure and checks that
 * the hooks on every live window chain back to it.
 */
#include "HookTestSupport.h"

#include <map>

using namespace appbar;
using namespace appbar::forms;

namespace hooktest {

void HookTest::SetUp() {
  sim::ResetDesktop();
  app = std::make_unique<TApplication>();
  app->OnException = TExceptionEvent([this](TObject* sender, const std::exception& e) {
    failures.push_back(e.what());
    failureSenders.push_back(sender);
  });
  app->Initialize();
}

void HookTest::TearDown() {
  app.reset();
  EXPECT_EQ(HookList, nullptr) << "the last hook component frees the list";
  sim::ResetDesktop();
}

TestForm* HookTest::NewForm() {
  auto* form = new TestForm(app.get());
  HWND h = form->Handle();
  baseProcs[h] = reinterpret_cast<WNDPROC>(GetWindowLongPtr(h, GWLP_WNDPROC));
  return form;
}

void HookTest::ExpectChainsIntact(const char* when) {
  SCOPED_TRACE(when);
  for (const auto& [wnd, base] : baseProcs) {
    if (!IsWindow(wnd)) continue;
    WNDPROC expectedOld = base;
    WNDPROC head = base;
    if (HookList) {
      for (TAppBarFormHookComponent* c : *HookList) {
        if (c->FormHandle() != wnd) continue;
        EXPECT_TRUE(c->Hooked());
        EXPECT_EQ(c->OldWndProc(), expectedOld);
        // Hooks on a window are walked oldest first. Each must have saved the previous head, and
        // the last one must be the procedure the window now calls.
        expectedOld = head = c->WndProcInstance();
      }
    }
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtr(wnd, GWLP_WNDPROC)), head);
  }
}

}  // namespace hooktest
