// The demo's one form: a TAppBar with check boxes for its options, a popup
// menu that docks, undocks and closes, and a timer that delays revealing a
// hidden bar until the mouse has rested on it for a second.
#pragma once

#include "AppBar/AppBar.h"
#include "platform/forms/Forms.h"

class TForm1 : public TForm {
 public:
  // Reads the form's stored layout (which creates the controls, the menu, the
  // bar and the timer and loads the bar's saved settings), then runs FormCreate.
  explicit TForm1(TComponent* owner);
  ~TForm1() override;

  std::string_view ClassName() const override { return "TForm1"; }
  static const MethodTable& Methods();
  const MethodTable& PublishedMethods() const override { return Methods(); }
  static const FieldTable& Fields();
  const FieldTable& PublishedFields() const override { return Fields(); }

  // The classes the form's layout creates.
  static const TComponentClasses& LayoutClasses();
  // The layout's bar hooks the form's window as it would any program's
  // window (appbar::DesktopBar's way: the system's subclass chain, frame and
  // taskbar button read from the window alone) rather than as the form's
  // component. For test runs that put that way through the demo's paces; set
  // before the form is created.
  static inline bool BarOnPlainWindow = false;

  TCheckBox* AlwaysOnTopCheck = nullptr;
  TCheckBox* AutoHideCheck = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* DocktoLeft1 = nullptr;
  TMenuItem* DocktoTop1 = nullptr;
  TMenuItem* DocktoRight1 = nullptr;
  TMenuItem* DocktoBottom1 = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* Undock1 = nullptr;
  TCheckBox* SlidingCheck = nullptr;
  TMenuItem* N2 = nullptr;
  TMenuItem* CloseAppBardemo1 = nullptr;
  TAppBar* AppBar1 = nullptr;
  TTimer* Timer1 = nullptr;
  TLabel* Label6 = nullptr;
  TLabel* Label7 = nullptr;
  TCheckBox* DontSlideCheck = nullptr;
  TLabel* Label8 = nullptr;

  void FormCreate(TObject* sender);
  void DocktoLeft1Click(TObject* sender);
  void DocktoTop1Click(TObject* sender);
  void DocktoRight1Click(TObject* sender);
  void DocktoBottom1Click(TObject* sender);
  void Undock1Click(TObject* sender);
  void AlwaysOnTopCheckClick(TObject* sender);
  void AutoHideCheckClick(TObject* sender);
  void SlidingCheckClick(TObject* sender);
  void DontSlideCheckClick(TObject* sender);
  void CloseAppBardemo1Click(TObject* sender);
  void AppBar1Activate(TObject* sender);
  void AppBar1Unhiding(TObject* sender, bool& allowOperation);
  void Timer1Timer(TObject* sender);
};

// The one instance while it lives (Application->CreateForm stores it here).
extern TForm1* Form1;
