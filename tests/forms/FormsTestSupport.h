// What the tests of the windowed framework share: a fresh simulated desktop
// with one application object per test, checked on the way out for windows,
// procedure instances, drawing objects and menus left behind; and a form read
// from a layout like the demo's, whose handlers note their calls.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/sim/drivers/Driver.h"

namespace formstest {

using namespace appbar::forms;

// The demo's form without its appbar: labels with and without a popup menu
// and one with a font of its own, four check boxes, the popup menu and a timer.
inline constexpr const char* kDemoLayout = R"(object Form1: TDemoForm
  Left = 240
  Top = 177
  BorderIcons = [biSystemMenu, biMinimize]
  AutoScroll = False
  Caption = 'AppBar demo'
  ClientHeight = 166
  ClientWidth = 314
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PopupMenu = PopupMenu1
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 4
    Top = 50
    Width = 257
    Height = 13
    Caption = 'Move this form to screen edges to dock form manually,'
    PopupMenu = PopupMenu1
  end
  object Label6: TLabel
    Left = 4
    Top = 132
    Width = 276
    Height = 13
    Caption = 'When the AppBar is hidden behind screen edge and you''d'
  end
  object Label8: TLabel
    Left = 4
    Top = 28
    Width = 23
    Height = 13
    Caption = 'new!'
    Font.Color = clRed
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
  end
  object AlwaysOnTopCheck: TCheckBox
    Left = 4
    Top = 4
    Width = 97
    Height = 17
    Caption = 'Always on top'
    PopupMenu = PopupMenu1
    State = cbChecked
    TabOrder = 0
    OnClick = AlwaysOnTopCheckClick
  end
  object AutoHideCheck: TCheckBox
    Left = 106
    Top = 4
    Width = 79
    Height = 17
    Caption = 'Auto hide'
    PopupMenu = PopupMenu1
    TabOrder = 1
    OnClick = AutoHideCheckClick
  end
  object SlidingCheck: TCheckBox
    Left = 188
    Top = 4
    Width = 97
    Height = 17
    Caption = 'Sliding effect'
    State = cbChecked
    TabOrder = 2
    OnClick = SlidingCheckClick
  end
  object DontSlideCheck: TCheckBox
    Left = 30
    Top = 26
    Width = 253
    Height = 17
    Caption = 'Don''t slide on taskbar when Auto Hide'
    TabOrder = 3
    OnClick = DontSlideCheckClick
  end
  object PopupMenu1: TPopupMenu
    object DocktoLeft1: TMenuItem
      Caption = 'Dock to &Left'
      OnClick = MenuItemClick
    end
    object DocktoTop1: TMenuItem
      Caption = '&Dock to &Top'
      OnClick = MenuItemClick
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object CloseAppBardemo1: TMenuItem
      Caption = '&Close AppBar demo'
      OnClick = CloseAppBardemo1Click
    end
  end
  object Timer1: TTimer
    Enabled = False
    OnTimer = Timer1Timer
  end
end
)";

// The layout's handler names (the OnCreate, OnClick and OnTimer values) and object names each
// appear in the Methods and Fields tables under the same string, so a name added to or renamed in
// kDemoLayout needs a matching entry here and a member of that name.
class TDemoForm : public TForm {
 public:
  // onCreate runs inside FormCreate, after the journal notes it.
  explicit TDemoForm(TComponent* owner, std::function<void(TDemoForm&)> onCreate = {})
      : TForm(owner), FOnCreateHook(std::move(onCreate)) {
    // The layout is read in the derived constructor's body, after every member has been
    // initialized: the hook is already set and the pointer fields already hold their nullptr
    // defaults, so nothing assigned while the layout is read is overwritten afterwards.
    CreateFromLayout(kDemoLayout, StandardClasses());
  }

  // The same name the layout's first line gives as the form's type.
  std::string_view ClassName() const override { return "TDemoForm"; }
  static const MethodTable& Methods() {
    // Built once, on first call, as a function-local static. It is chained to TForm::Methods(), so
    // published methods of the base stay reachable through this table.
    static const MethodTable table{TForm::Methods(),
                                   {
                                       PublishedMethod("FormCreate", &TDemoForm::FormCreate),
                                       PublishedMethod("AlwaysOnTopCheckClick", &TDemoForm::AlwaysOnTopCheckClick),
                                       PublishedMethod("AutoHideCheckClick", &TDemoForm::AutoHideCheckClick),
                                       PublishedMethod("SlidingCheckClick", &TDemoForm::SlidingCheckClick),
                                       PublishedMethod("DontSlideCheckClick", &TDemoForm::DontSlideCheckClick),
                                       PublishedMethod("MenuItemClick", &TDemoForm::MenuItemClick),
                                       PublishedMethod("CloseAppBardemo1Click", &TDemoForm::CloseAppBardemo1Click),
                                       PublishedMethod("Timer1Timer", &TDemoForm::Timer1Timer),
                                   }};
    return table;
  }
  // Returns the static table, so a lookup made through a TForm reference sees this class's entries
  // too.
  const MethodTable& PublishedMethods() const override { return Methods(); }
  static const FieldTable& Fields() {
    // Only named objects with a member get an entry: the separator item N1 has none, and neither
    // does Form1, which is the form itself.
    static const FieldTable table{TForm::Fields(),
                                  {
                                      PublishedField("Label1", &TDemoForm::Label1),
                                      PublishedField("Label6", &TDemoForm::Label6),
                                      PublishedField("Label8", &TDemoForm::Label8),
                                      PublishedField("AlwaysOnTopCheck", &TDemoForm::AlwaysOnTopCheck),
                                      PublishedField("AutoHideCheck", &TDemoForm::AutoHideCheck),
                                      PublishedField("SlidingCheck", &TDemoForm::SlidingCheck),
                                      PublishedField("DontSlideCheck", &TDemoForm::DontSlideCheck),
                                      PublishedField("PopupMenu1", &TDemoForm::PopupMenu1),
                                      PublishedField("DocktoLeft1", &TDemoForm::DocktoLeft1),
                                      PublishedField("DocktoTop1", &TDemoForm::DocktoTop1),
                                      PublishedField("CloseAppBardemo1", &TDemoForm::CloseAppBardemo1),
                                      PublishedField("Timer1", &TDemoForm::Timer1),
                                  }};
    return table;
  }
  const FieldTable& PublishedFields() const override { return Fields(); }

  // Each pointer stays nullptr until reading the layout fills it; the form owns the objects, not
  // these fields.
  TLabel* Label1 = nullptr;
  TLabel* Label6 = nullptr;
  TLabel* Label8 = nullptr;
  TCheckBox* AlwaysOnTopCheck = nullptr;
  TCheckBox* AutoHideCheck = nullptr;
  TCheckBox* SlidingCheck = nullptr;
  TCheckBox* DontSlideCheck = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* DocktoLeft1 = nullptr;
  TMenuItem* DocktoTop1 = nullptr;
  TMenuItem* CloseAppBardemo1 = nullptr;
  TTimer* Timer1 = nullptr;

  // "<handler> <sender name>", in the order the handlers ran.
  std::vector<std::string> Journal;

  // Checks csLoading on the form and on each component it lists directly, before anything is
  // noted. If any is still loading, a second entry follows the usual one. With the form as sender,
  // for example, the journal would read "FormCreate Form1" and then "FormCreate while loading".
  // The hook runs last, so whatever it adds to Journal follows both entries.
  void FormCreate(TObject* sender) {
    bool anyLoading = ComponentState().Contains(TComponentStateFlag::csLoading);
    for (int i = 0; i < ComponentCount(); ++i)
      anyLoading = anyLoading || Components(i)->ComponentState().Contains(TComponentStateFlag::csLoading);
    Note("FormCreate", sender);
    if (anyLoading) Journal.push_back("FormCreate while loading");
    if (FOnCreateHook) FOnCreateHook(*this);
  }
  void AlwaysOnTopCheckClick(TObject* sender) { Note("AlwaysOnTopCheckClick", sender); }
  void AutoHideCheckClick(TObject* sender) { Note("AutoHideCheckClick", sender); }
  void SlidingCheckClick(TObject* sender) { Note("SlidingCheckClick", sender); }
  void DontSlideCheckClick(TObject* sender) { Note("DontSlideCheckClick", sender); }
  void MenuItemClick(TObject* sender) { Note("MenuItemClick", sender); }
  // The click is noted before Close, so the entry is recorded whatever Close then does to the
  // form.
  void CloseAppBardemo1Click(TObject* sender) {
    Note("CloseAppBardemo1Click", sender);
    Close();
  }
  void Timer1Timer(TObject* sender) { Note("Timer1Timer", sender); }

 private:
  // A sender that is not a TComponent gives "?", and so does a null one, since dynamic_cast of a
  // null pointer yields null. A click on AutoHideCheck gives "AutoHideCheckClick AutoHideCheck".
  void Note(const std::string& handler, TObject* sender) {
    const auto* component = dynamic_cast<const TComponent*>(sender);
    Journal.push_back(handler + " " + (component != nullptr ? component->Name() : std::string("?")));
  }

  // Empty unless a test passes one; FormCreate tests it before the call.
  std::function<void(TDemoForm&)> FOnCreateHook;
};

// A fresh desktop and application for each test; whatever the test made must
// be gone once the application is.
class FormsTest : public ::testing::Test {
 protected:
  // The desktop is reset before the application is made, so the new application starts on an empty
  // simulated desktop.
  void SetUp() override {
    sim::ResetDesktop();
    app = std::make_unique<TApplication>();
  }

  // The application goes first, so forms it owns, and the resources they hold, are released before
  // the counts are taken. Afterwards the simulated taskbar must be the only top-level window. The
  // second reset leaves a clean desktop even when an expectation failed.
  void TearDown() override {
    app.reset();
    EXPECT_EQ(ObjectInstancesInUse(), 0u) << "procedure instances left";
    EXPECT_EQ(sim::CreatedGdiObjectCount(), 0u) << "fonts or brushes left";
    EXPECT_EQ(sim::MenuCount(), 0u) << "menus left";
    EXPECT_EQ(sim::TopLevelWindows(), std::vector<HWND>{sim::TaskbarWindow()}) << "windows left";
    sim::ResetDesktop();
  }

  // The demo form, owned by the application, made its main form, and shown as Run would.
  TDemoForm& ShowDemoForm(std::function<void(TDemoForm&)> onCreate = {}) {
    // Owned by the application, so app.reset() in TearDown frees it; tests never delete it.
    // RunUntilIdle drains the messages that showing queued before the test looks at the form.
    auto* form = new TDemoForm(app.get(), std::move(onCreate));
    form->Show();
    sim::RunUntilIdle();
    return *form;
  }

  // A point of a control on the screen, some pixels in from its top left corner.
  static POINT PointIn(TWinControl& control, int dx = 5, int dy = 5) { return control.ClientToScreen(POINT{dx, dy}); }

  // A plain pass-through, so tests derived from the fixture need not name sim.
  static std::vector<std::string> MessageBoxes() { return sim::MessageBoxes(); }

  std::unique_ptr<TApplication> app;
};

}  // namespace formstest
