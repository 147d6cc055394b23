// The demo's one form: a TAppBar with check boxes for its options, a popup
// menu that docks, undocks and closes, and a timer that delays revealing a
// hidden bar until the mouse has rested on it for a second.
#pragma once

#include "AppBar/AppBar.h"
#include "platform/forms/Forms.h"

class TForm1 : public appbar::forms::TForm {
 public:
  // Reads the form's stored layout (which creates the controls, the menu, the
  // bar and the timer and loads the bar's saved settings), then runs FormCreate.
  explicit TForm1(appbar::forms::TComponent* owner);
  ~TForm1() override;

  std::string_view ClassName() const override { return "TForm1"; }
  static const appbar::forms::MethodTable& Methods();
  const appbar::forms::MethodTable& PublishedMethods() const override { return Methods(); }
  static const appbar::forms::FieldTable& Fields();
  const appbar::forms::FieldTable& PublishedFields() const override { return Fields(); }

  // The classes the form's layout creates.
  static const appbar::forms::TComponentClasses& LayoutClasses();
  // The layout's bar hooks the form's window as it would any program's
  // window (appbar::DesktopBar's way: the system's subclass chain, frame and
  // taskbar button read from the window alone) rather than as the form's
  // component. For test runs that put that way through the demo's paces; set
  // before the form is created.
  static inline bool BarOnPlainWindow = false;

  appbar::forms::TCheckBox* AlwaysOnTopCheck = nullptr;
  appbar::forms::TCheckBox* AutoHideCheck = nullptr;
  appbar::forms::TLabel* Label1 = nullptr;
  appbar::forms::TLabel* Label2 = nullptr;
  appbar::forms::TLabel* Label3 = nullptr;
  appbar::forms::TLabel* Label4 = nullptr;
  appbar::forms::TLabel* Label5 = nullptr;
  appbar::forms::TPopupMenu* PopupMenu1 = nullptr;
  appbar::forms::TMenuItem* DocktoLeft1 = nullptr;
  appbar::forms::TMenuItem* DocktoTop1 = nullptr;
  appbar::forms::TMenuItem* DocktoRight1 = nullptr;
  appbar::forms::TMenuItem* DocktoBottom1 = nullptr;
  appbar::forms::TMenuItem* N1 = nullptr;
  appbar::forms::TMenuItem* Undock1 = nullptr;
  appbar::forms::TCheckBox* SlidingCheck = nullptr;
  appbar::forms::TMenuItem* N2 = nullptr;
  appbar::forms::TMenuItem* CloseAppBardemo1 = nullptr;
  appbar::TAppBar* AppBar1 = nullptr;
  appbar::forms::TTimer* Timer1 = nullptr;
  appbar::forms::TLabel* Label6 = nullptr;
  appbar::forms::TLabel* Label7 = nullptr;
  appbar::forms::TCheckBox* DontSlideCheck = nullptr;
  appbar::forms::TLabel* Label8 = nullptr;

  void FormCreate(appbar::forms::TObject* sender);
  void DocktoLeft1Click(appbar::forms::TObject* sender);
  void DocktoTop1Click(appbar::forms::TObject* sender);
  void DocktoRight1Click(appbar::forms::TObject* sender);
  void DocktoBottom1Click(appbar::forms::TObject* sender);
  void Undock1Click(appbar::forms::TObject* sender);
  void AlwaysOnTopCheckClick(appbar::forms::TObject* sender);
  void AutoHideCheckClick(appbar::forms::TObject* sender);
  void SlidingCheckClick(appbar::forms::TObject* sender);
  void DontSlideCheckClick(appbar::forms::TObject* sender);
  void CloseAppBardemo1Click(appbar::forms::TObject* sender);
  void AppBar1Activate(appbar::forms::TObject* sender);
  void AppBar1Unhiding(appbar::forms::TObject* sender, bool& allowOperation);
  void Timer1Timer(appbar::forms::TObject* sender);
};

// The one instance while it lives (Application->CreateForm stores it here).
extern TForm1* Form1;
