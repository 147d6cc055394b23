// Hook components that record what reaches them, on forms of a fresh
// application on a fresh simulated desktop.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppBar/hooks/AppHookComponent.h"
#include "AppBar/hooks/HookList.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/sim/drivers/Driver.h"

namespace hooktest {

using namespace appbar;
using namespace appbar::forms;

constexpr UINT kProbe = WM_USER + 50;  // a message every probe records

class Probe : public TAppBarAppHookComponent {
 public:
  Probe(TComponent* owner, std::string tag, std::vector<std::string>& log)
      : TAppBarAppHookComponent(owner), tag_(std::move(tag)), log_(log) {}

  std::string_view ClassName() const override { return "Probe"; }

  // Runs before the probe's own recording, for messages a test picks.
  std::function<void(Probe&, TMessage&, bool&)> beforeForm;
  std::function<void(Probe&, TMessage&, bool&)> beforeApp;
  std::function<void(Probe&, TMessage&)> afterForm;
  std::function<void(Probe&)> recreated;
  const std::string& Tag() const { return tag_; }

 protected:
  void BeforeFormMessage(TMessage& m, bool& handled) override {
    if (beforeForm) beforeForm(*this, m, handled);
    if (m.Msg == kProbe) log_.push_back(tag_ + " before");
  }
  void AfterFormMessage(TMessage& m) override {
    if (m.Msg == kProbe) log_.push_back(tag_ + " after");
    if (afterForm) afterForm(*this, m);
  }
  void FormHandleRecreated() override {
    log_.push_back(tag_ + " recreated");
    if (recreated) recreated(*this);
  }
  void BeforeAppMessage(TMessage& m, bool& handled) override {
    if (beforeApp) beforeApp(*this, m, handled);
    if (m.Msg == kProbe) log_.push_back(tag_ + " app before");
  }
  void AfterAppMessage(TMessage& m) override {
    if (m.Msg == kProbe) log_.push_back(tag_ + " app after");
  }

 private:
  std::string tag_;
  std::vector<std::string>& log_;
};

// A form whose design mode a test can switch on before placing components.
class TestForm : public TForm {
 public:
  using TForm::TForm;
  void EnterDesignMode() { SetDesigning(true); }
};

class HookTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TestForm* NewForm();
  Probe* Add(TForm* form, const std::string& tag) { return new Probe(form, tag, log); }

  // Checks the chain invariant of every window that has hooks, and that a
  // window without any has its own procedure.
  void ExpectChainsIntact(const char* when);

  std::unique_ptr<TApplication> app;
  std::vector<std::string> log;
  std::vector<std::string> failures;  // messages the application's handler got
  std::vector<TObject*> failureSenders;
  std::map<HWND, WNDPROC> baseProcs;  // each form window's own procedure
};

}  // namespace hooktest
