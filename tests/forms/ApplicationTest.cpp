/*
 * Tests the application object's life and its message loop on the simulated desktop. Each test
 * uses the fixture's `app`, which is also the global `Application`, and drives `Run` through
 * `sim::SetIdleHandler`: `Run` asks the handler whenever the queue runs dry and returns once the
 * handler answers false. Counting idle calls therefore shows whether a step ended the loop itself
 * or the loop ran on until the handler stopped it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "forms/FormsTestSupport.h"

using namespace appbar::forms;

namespace formstest {
namespace {

using ApplicationObject = FormsTest;

// Notes in its constructor whether the application already had a main form.
class TProbeForm : public TForm {
 public:
  // `Application->MainForm()` is read in the initializer, before `TForm`'s construction returns,
  // so a null here means the main form is set only after the form is fully made.
  explicit TProbeForm(TComponent* owner) : TForm(owner), MainFormDuringConstruction(Application->MainForm()) {}
  TForm* MainFormDuringConstruction;
};

TEST_F(ApplicationObject, IsTheOneApplicationWhileItLives) {
  EXPECT_EQ(Application, app.get());
  // A second `TApplication` must throw `EComponentError` and leave the global pointer on the first
  // one.
  EXPECT_THROW(TApplication second, EComponentError);
  EXPECT_EQ(Application, app.get());
}

TEST_F(ApplicationObject, TheFirstFormCreatedBecomesTheMainFormOnceMade) {
  TProbeForm* first = nullptr;
  TProbeForm* second = nullptr;
  app->CreateForm(first);
  app->CreateForm(second);
  EXPECT_EQ(first->MainFormDuringConstruction, nullptr);
  EXPECT_EQ(app->MainForm(), first);
  EXPECT_EQ(first->Owner(), app.get());
  // Only `first` is deleted here; `second`, owned by the application, goes with the fixture.
  delete first;
  EXPECT_EQ(app->MainForm(), nullptr);
}

TEST_F(ApplicationObject, ItsHiddenWindowAloneGivesTheProgramATaskbarButton) {
  app->Initialize();
  TDemoForm* form = nullptr;
  app->CreateForm(form);
  // Before `Run`, the application window exists but is hidden, and no taskbar button shows.
  HWND window = app->Handle();
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_TRUE(sim::TaskbarButtons().empty());

  app->Run();  // returns once no input will ever come

  EXPECT_FALSE(app->Terminated());
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  EXPECT_EQ(GetActiveWindow(), form->Handle());
  // The one taskbar button belongs to the hidden application window, not to the shown form.
  EXPECT_EQ(sim::TaskbarButtons(), std::vector<HWND>{window});
  ShowWindow(window, SW_HIDE);
  EXPECT_TRUE(sim::TaskbarButtons().empty()) << "hiding the application window takes the button away";
  app->SetTitle("AppBar demo");
  EXPECT_EQ(sim::TextOf(window), "AppBar demo");
}

TEST_F(ApplicationObject, ClosingTheMainFormEndsRun) {
  TDemoForm* form = nullptr;
  app->CreateForm(form);
  int idleCalls = 0;
  sim::SetIdleHandler([&] {
    if (++idleCalls == 1) PostMessage(form->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    // Returning false on a second call would end `Run` without termination, so `idleCalls == 1`
    // together with `Terminated()` proves the close ended the loop.
    return idleCalls == 1;  // a second call means the loop missed the close
  });
  app->Run();
  EXPECT_EQ(idleCalls, 1);
  EXPECT_TRUE(app->Terminated());
  EXPECT_TRUE(IsWindow(form->Handle())) << "the form goes with the application, not before";
}

// Destroyed by code, or with its form, the main window ends the program;
// replaced by the form itself, it does not.
TEST_F(ApplicationObject, TheMainWindowGoingEndsRunUnlessTheFormReplacesIt) {
  // Each case either ends the loop during its first idle call or leaves it running until the
  // second idle call returns false, which is why `idleCalls` is 1 or 2.
  const struct {
    const char* name;
    void (*act)(TDemoForm*& form);
    bool ends;
  } cases[] = {
      {"replaced", [](TDemoForm*& form) { form->RecreateWnd(); }, false},
      {"another form's window goes",
       [](TDemoForm*&) {
         // A form owned by the application gets a window of its own, and deleting it destroys that
         // window while the main form's window stays.
         auto* other = new TForm(Application);
         other->HandleNeeded();
         delete other;
       },
       false},
      {"destroyed by code", [](TDemoForm*& form) { DestroyWindow(form->Handle()); }, true},
      {"its form deleted",
       [](TDemoForm*& form) {
         delete form;
         form = nullptr;
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Tearing down and setting up again gives each case a fresh application and desktop.
    TearDown();
    SetUp();
    TDemoForm* form = nullptr;
    app->CreateForm(form);
    int idleCalls = 0;
    sim::SetIdleHandler([&] {
      if (++idleCalls == 1) c.act(form);
      return idleCalls == 1;  // a second call means the loop went on
    });
    app->Run();
    sim::SetIdleHandler(nullptr);
    EXPECT_EQ(app->Terminated(), c.ends);
    EXPECT_EQ(idleCalls, c.ends ? 1 : 2);
  }
}

TEST_F(ApplicationObject, ChoosingCloseInTheDemoMenuEndsRun) {
  TDemoForm* form = nullptr;
  app->CreateForm(form);
  int idleCalls = 0;
  sim::SetIdleHandler([&] {
    switch (++idleCalls) {
      case 1: {
        // The right click at client point 300,150 opens the form's pop-up menu, and the second
        // idle call picks its item from that menu.
        POINT at = form->ClientToScreen(POINT{300, 150});
        sim::QueueMouseMove(at.x, at.y);
        sim::QueueMouseDown(sim::MouseButton::Right);
        sim::QueueMouseUp(sim::MouseButton::Right);
        return true;
      }
      case 2: return sim::ChooseMenuItem("Close AppBar demo");
      default: return false;
    }
  });
  app->Run();
  // A third idle call would have returned false, so 2 shows that choosing the item ended the loop.
  EXPECT_EQ(idleCalls, 2);
  EXPECT_TRUE(app->Terminated());
  EXPECT_EQ(form->Journal.back(), "CloseAppBardemo1Click CloseAppBardemo1");
}

TEST_F(ApplicationObject, ProcessMessagesDispatchesWhatIsQueuedAndNotesAQuit) {
  TDemoForm& form = ShowDemoForm();
  // `BM_CLICK` is only posted, so the box is ticked only if `ProcessMessages` dispatches it.
  PostMessage(form.AutoHideCheck->Handle(), BM_CLICK, 0, 0);
  app->ProcessMessages();
  EXPECT_TRUE(form.AutoHideCheck->Checked());
  EXPECT_FALSE(app->Terminated());
  PostQuitMessage(0);
  app->ProcessMessages();
  EXPECT_TRUE(app->Terminated());
}

TEST_F(ApplicationObject, HandleExceptionShowsTheMessageOrCallsOnException) {
  TComponent sender(nullptr);
  try {
    throw EOutOfResources("Not enough timers available");
  } catch (...) {
    app->HandleException(&sender);
  }
  // With no `OnException` set, the caught exception's text is shown in a message box.
  EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Not enough timers available"});

  std::vector<std::string> seen;
  app->OnException = TExceptionEvent([&](TObject* s, const std::exception& e) {
    seen.push_back(std::string(e.what()) + (s == &sender ? " from sender" : ""));
    // On the second call the handler throws, and that failure's own text is what reaches a message
    // box.
    if (seen.size() == 2) throw std::runtime_error("the handler failed too");
  });
  for (int i = 0; i < 2; ++i) {
    try {
      throw std::logic_error("handled");
    } catch (...) {
      app->HandleException(&sender);
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"handled from sender", "handled from sender"}));
  EXPECT_EQ(MessageBoxes(), (std::vector<std::string>{"Not enough timers available", "the handler failed too"}));
}

TEST_F(ApplicationObject, AFailureEscapingAnyProcedureInstanceReachesTheHandler) {
  std::vector<std::string> seen;
  app->OnException = TExceptionEvent([&](TObject*, const std::exception& e) { seen.push_back(e.what()); });
  TObjectInstance instance([](TMessage&) { throw Exception("escaped"); });
  // The exception thrown in the callback must not leave `CallWindowProc`; it is routed to
  // `OnException` instead.
  CallWindowProc(instance.Proc(), nullptr, WM_USER, 0, 0);
  EXPECT_EQ(seen, std::vector<std::string>{"escaped"});
}

// Subclasses the application window as a component of another module would,
// passing every message on.
struct AppWindowSpy {
  explicit AppWindowSpy(HWND window)
      : window(window), instance([this](TMessage& m) {
          // The low four bits of `WM_SYSCOMMAND`'s wParam are masked off, so only the command
          // itself is recorded.
          if (m.Msg == WM_SYSCOMMAND) seen.push_back("WM_SYSCOMMAND " + std::to_string(m.WParam & 0xFFF0));
          m.Result = CallWindowProc(previous, this->window, m.Msg, m.WParam, m.LParam);
        }) {
    // `SetWindowLongPtr` returns the procedure it replaced, and that procedure is kept in
    // `previous` so that every message is passed on and the destructor can put it back.
    previous =
        reinterpret_cast<WNDPROC>(SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(instance.Proc())));
  }
  ~AppWindowSpy() { SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous)); }
  HWND window;
  TObjectInstance instance;
  WNDPROC previous = nullptr;
  std::vector<std::string> seen;
};

TEST_F(ApplicationObject, MinimisingTheMainFormMinimisesTheApplicationThroughItsWindow) {
  TDemoForm* form = nullptr;
  app->CreateForm(form);
  app->Run();
  AppWindowSpy spy(app->Handle());

  SendMessage(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  // Minimising the form reaches the application window exactly once, as `SC_MINIMIZE`.
  EXPECT_EQ(spy.seen, std::vector<std::string>{"WM_SYSCOMMAND " + std::to_string(SC_MINIMIZE)});
  EXPECT_TRUE(IsIconic(app->Handle()));
  EXPECT_FALSE(IsWindowVisible(form->Handle()));
  // `Visible()` stays true because the form is hidden only on screen while the application is
  // iconic.
  EXPECT_TRUE(form->Visible()) << "hidden with the application, not by the program";

  SendMessage(app->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(app->Handle()));
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  EXPECT_EQ(GetActiveWindow(), form->Handle());
}

TEST_F(ApplicationObject, TheApplicationWindowAnswersAsAProgramsWindowDoes) {
  TDemoForm* form = nullptr;
  app->CreateForm(form);
  app->Run();
  // Answering TRUE to `WM_QUERYENDSESSION` allows the session to end but does not terminate the
  // application.
  EXPECT_EQ(SendMessage(app->Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_FALSE(app->Terminated());

  // Activated from outside (its taskbar button), it hands the activation to a form.
  SetActiveWindow(nullptr);
  SetActiveWindow(app->Handle());
  sim::RunUntilIdle();
  EXPECT_EQ(GetActiveWindow(), form->Handle());

  // When a form that had it goes, the activation passes through the
  // application window, its owner, back to a form.
  auto* other = new TForm(app.get());
  other->Show();
  EXPECT_EQ(GetActiveWindow(), other->Handle());
  other->Hide();
  sim::RunUntilIdle();
  EXPECT_EQ(GetActiveWindow(), form->Handle());

  SendMessage(app->Handle(), WM_CLOSE, 0, 0);
  // Closing the application window closes the main form, and that ends the program.
  EXPECT_TRUE(app->Terminated()) << "closing the application closes the main form";
}

}  // namespace
}  // namespace formstest
