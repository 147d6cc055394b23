/// @class appbar::forms::TApplication
/// TApplication: the program's one application object, reached through the
/// global Application while it lives. It owns the hidden main window (whose
/// visibility decides whether the program has a taskbar button: forms are owned
/// by it and have none of their own), the forms, the main form, the message
/// loop and the exception handler that every window procedure of the framework
/// hands its failures to.
/// @code
///   TApplication application;           // Application now points at it
///   Application->Initialize();
///   Application->CreateForm(Form1);      // the first form becomes MainForm
///   Application->Run();
/// @endcode
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Win32.h"
#include "platform/forms/Component.h"
#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/Message.h"
#include "platform/forms/ObjectInstance.h"

namespace appbar::forms {

/// The application's exception event: the sender (may be null) and the failure.
using TExceptionEvent = TEvent<TObject*, const std::exception&>;

class TApplication : public TComponent {
 public:
  /// Points Application at the new object; a second live application is
  /// refused (EComponentError).
  explicit TApplication(TComponent* owner = nullptr);
  /// Frees the forms while the window that owns theirs still exists, then the window.
  ~TApplication() override;

  /// The class name layouts know the component by.
  std::string_view ClassName() const override { return "TApplication"; }

  /// The hidden main window, made on first use.
  HWND Handle();
  /// Whether the hidden main window exists.
  bool HandleAllocated() const noexcept { return FHandle != nullptr; }

  /// Readies the application for its forms: makes the hidden main window.
  void Initialize();

  /// Makes a form of class T, owned by the application, and stores it in reference; the first form made
  /// this way becomes MainForm once its construction has finished.
  template <class T>
  void CreateForm(T*& reference) {
    static_assert(std::is_base_of_v<TForm, T>, "CreateForm makes forms");
    auto* form = new T(this);
    reference = form;
    if (FMainForm == nullptr) SetMainForm(form);
  }
  /// The main form, whose closing ends the program; null for none.
  TForm* MainForm() const noexcept { return FMainForm; }

  /// Shows the hidden main window and the main form, then dispatches messages
  /// until Terminate (which closing the main form, or its window going, calls),
  /// or until the platform reports that no message will ever come (GetMessage
  /// answering -1).
  void Run();
  /// Ends Run at its next turn.
  void Terminate();
  /// Whether Terminate has been called.
  bool Terminated() const noexcept { return FTerminated; }
  /// Inside Run, whose loop is taking the messages.
  bool Running() const noexcept { return FRunning; }
  /// Dispatches what is queued now, without waiting.
  void ProcessMessages();
  /// Waits for one message and dispatches it; false when none will ever come.
  bool HandleMessage();

  ///@{
  /// Hides the forms and shows the application minimised on the taskbar; Restore undoes it.
  void Minimize();
  void Restore();
  ///@}

  /// The caption of the taskbar button and of the application's message boxes.
  ///@{
  const std::string& Title() const noexcept { return FTitle; }
  void SetTitle(std::string_view value);
  ///@}

  /// Reports the exception being handled (call it inside a catch block):
  /// through OnException when assigned, else by showing its message.
  ///@{
  void HandleException(TObject* sender);
  void HandleException(TObject* sender, std::exception_ptr failure);
  ///@}
  /// Shows a message in a message box titled with Title ("Error" without one).
  void ShowException(std::string_view message);
  /// Receives the failures HandleException reports, instead of the message box.
  TExceptionEvent OnException;

 protected:
  /// Forgets a main form that goes, then passes the news on.
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void SetMainForm(TForm* form);
  void WndProc(TMessage& message);
  void DefaultHandler(TMessage& message);
  // Translates and dispatches a message the loop retrieved. Keys for a form
  // move the focus among its controls as in a dialog box (Tab, Shift+Tab,
  // the arrow keys), the way the system's dialog manager does it.
  void Dispatch(MSG& msg);
  // Hands the activation to the program's topmost form that can take it.
  void ActivateTopForm();

  TObjectInstance FObjectInstance;
  HWND FHandle = nullptr;
  WNDPROC FDefWndProc = nullptr;
  TForm* FMainForm = nullptr;
  bool FTerminated = false;
  bool FRunning = false;
  std::string FTitle;
  // Windows of forms Minimize hid, shown again by Restore.
  std::vector<HWND> FHiddenForms;
};

/// The application object while one exists, else null.
extern TApplication* Application;

/// Hands the exception being handled (call it inside a catch block) to
/// Application->HandleException; with no application, reports it on stderr.
void ApplicationHandleException(TObject* sender);

}  // namespace appbar::forms
