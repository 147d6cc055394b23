#include "demo/Main.h"

#include "demo/MainLayout.h"

using namespace appbar;
using namespace appbar::forms;

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* owner) : TForm(owner) { CreateFromLayout(kMainLayout, LayoutClasses()); }

TForm1::~TForm1() {
  // The form may go before CreateForm's caller forgets it (a restart, a failed start).
  if (Form1 == this) Form1 = nullptr;
}

namespace {

// A bar on the form's window as on any program's, owned by the form as the
// layout's other components are.
TComponent* ConstructBarOnWindow(TComponent* owner) {
  auto* bar = new TAppBar(static_cast<TForm*>(owner)->Handle());
  owner->InsertComponent(bar);
  return bar;
}

TComponentClasses DemoClasses(TComponentFactory barFactory) {
  TComponentClasses result = StandardClasses();
  result.Register("TAppBar", barFactory);
  return result;
}

}  // namespace

const TComponentClasses& TForm1::LayoutClasses() {
  static const TComponentClasses classes = DemoClasses(&ConstructComponent<TAppBar>);
  static const TComponentClasses onWindow = DemoClasses(&ConstructBarOnWindow);
  return BarOnPlainWindow ? onWindow : classes;
}

const MethodTable& TForm1::Methods() {
  static const MethodTable table{TForm::Methods(),
                                 {
                                     PublishedMethod("FormCreate", &TForm1::FormCreate),
                                     PublishedMethod("DocktoLeft1Click", &TForm1::DocktoLeft1Click),
                                     PublishedMethod("DocktoTop1Click", &TForm1::DocktoTop1Click),
                                     PublishedMethod("DocktoRight1Click", &TForm1::DocktoRight1Click),
                                     PublishedMethod("DocktoBottom1Click", &TForm1::DocktoBottom1Click),
                                     PublishedMethod("Undock1Click", &TForm1::Undock1Click),
                                     PublishedMethod("AlwaysOnTopCheckClick", &TForm1::AlwaysOnTopCheckClick),
                                     PublishedMethod("AutoHideCheckClick", &TForm1::AutoHideCheckClick),
                                     PublishedMethod("SlidingCheckClick", &TForm1::SlidingCheckClick),
                                     PublishedMethod("DontSlideCheckClick", &TForm1::DontSlideCheckClick),
                                     PublishedMethod("CloseAppBardemo1Click", &TForm1::CloseAppBardemo1Click),
                                     PublishedMethod("AppBar1Activate", &TForm1::AppBar1Activate),
                                     PublishedMethod("AppBar1Unhiding", &TForm1::AppBar1Unhiding),
                                     PublishedMethod("Timer1Timer", &TForm1::Timer1Timer),
                                 }};
  return table;
}

const FieldTable& TForm1::Fields() {
  static const FieldTable table{TForm::Fields(),
                                {
                                    PublishedField("AlwaysOnTopCheck", &TForm1::AlwaysOnTopCheck),
                                    PublishedField("AutoHideCheck", &TForm1::AutoHideCheck),
                                    PublishedField("Label1", &TForm1::Label1),
                                    PublishedField("Label2", &TForm1::Label2),
                                    PublishedField("Label3", &TForm1::Label3),
                                    PublishedField("Label4", &TForm1::Label4),
                                    PublishedField("Label5", &TForm1::Label5),
                                    PublishedField("PopupMenu1", &TForm1::PopupMenu1),
                                    PublishedField("DocktoLeft1", &TForm1::DocktoLeft1),
                                    PublishedField("DocktoTop1", &TForm1::DocktoTop1),
                                    PublishedField("DocktoRight1", &TForm1::DocktoRight1),
                                    PublishedField("DocktoBottom1", &TForm1::DocktoBottom1),
                                    PublishedField("N1", &TForm1::N1),
                                    PublishedField("Undock1", &TForm1::Undock1),
                                    PublishedField("SlidingCheck", &TForm1::SlidingCheck),
                                    PublishedField("N2", &TForm1::N2),
                                    PublishedField("CloseAppBardemo1", &TForm1::CloseAppBardemo1),
                                    PublishedField("AppBar1", &TForm1::AppBar1),
                                    PublishedField("Timer1", &TForm1::Timer1),
                                    PublishedField("Label6", &TForm1::Label6),
                                    PublishedField("Label7", &TForm1::Label7),
                                    PublishedField("DontSlideCheck", &TForm1::DontSlideCheck),
                                    PublishedField("Label8", &TForm1::Label8),
                                }};
  return table;
}

// Each box shows what the bar holds now; a box whose state changes here runs
// its click handler, which writes the same value back and changes nothing.
void TForm1::FormCreate(TObject*) {
  AlwaysOnTopCheck->SetChecked(AppBar1->AlwaysOnTop());
  AutoHideCheck->SetChecked(AppBar1->AutoHide());
  SlidingCheck->SetChecked(AppBar1->Sliding().Enabled);
}

void TForm1::DocktoLeft1Click(TObject*) { AppBar1->SetPlacement(TAppBarPlacement::bpLeft); }
void TForm1::DocktoTop1Click(TObject*) { AppBar1->SetPlacement(TAppBarPlacement::bpTop); }
void TForm1::DocktoRight1Click(TObject*) { AppBar1->SetPlacement(TAppBarPlacement::bpRight); }
void TForm1::DocktoBottom1Click(TObject*) { AppBar1->SetPlacement(TAppBarPlacement::bpBottom); }
void TForm1::Undock1Click(TObject*) { AppBar1->SetPlacement(TAppBarPlacement::bpFloat); }

void TForm1::AlwaysOnTopCheckClick(TObject*) { AppBar1->SetAlwaysOnTop(AlwaysOnTopCheck->Checked()); }
void TForm1::AutoHideCheckClick(TObject*) { AppBar1->SetAutoHide(AutoHideCheck->Checked()); }
void TForm1::SlidingCheckClick(TObject*) { AppBar1->Sliding().Enabled = SlidingCheck->Checked(); }
void TForm1::DontSlideCheckClick(TObject*) { AppBar1->DontSlideOnTaskBarWhenAutoHide = DontSlideCheck->Checked(); }

void TForm1::CloseAppBardemo1Click(TObject*) { Close(); }

// An activated auto-hide bar comes out at once.
void TForm1::AppBar1Activate(TObject*) { AppBar1->ShowBar(true); }

// The mouse touched the hidden bar: it comes out a second later, and only if
// the mouse is still there. Enabling a running timer does not restart it, so
// the second counts from the first touch.
void TForm1::AppBar1Unhiding(TObject*, bool& allowOperation) {
  allowOperation = false;
  Timer1->SetEnabled(true);
}

void TForm1::Timer1Timer(TObject*) {
  if (AppBar1->IsCursorNearBar()) AppBar1->ShowBar(true);
  Timer1->SetEnabled(false);
}
