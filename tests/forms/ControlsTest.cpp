/*
 * Drives the demo form's check boxes and labels, and controls made in code, inside the FormsTest
 * fixture, both through their methods and through simulated clicks. It then compares them with the
 * window state the sim layer records: button check marks, the last colour-message paint, created
 * GDI objects and shown message boxes. ShowDemoForm returns a shown demo form whose Journal
 * collects "Handler Sender" strings, one for each event handler that ran. Tests clear it first
 * when only their own events matter, because loading the form has already logged its create
 * handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/FormsTestSupport.h"

using namespace appbar::forms;

namespace formstest {
namespace {

using Controls = FormsTest;

// sim::Click takes screen coordinates, so the point five pixels into the client area is converted
// first; the control must be larger than 5x5 for the click to land on it.
void ClickOn(TWinControl& control) {
  const POINT at = control.ClientToScreen(POINT{5, 5});
  sim::Click(at.x, at.y);
}

// SetChecked fires OnClick only on a real change: the repeated SetChecked(true) adds no entry.
// Moving to grayed is a change too, which gives the second entry, and a grayed box does not report
// Checked.
TEST_F(Controls, ACheckBoxFiresOnClickWhenItsStateChangesInCode) {
  TDemoForm& form = ShowDemoForm();
  // Drops the create handler's entry so the expectation below holds only this test's events.
  form.Journal.clear();
  TCheckBox& box = *form.AutoHideCheck;

  box.SetChecked(true);
  box.SetChecked(true);
  EXPECT_EQ(form.Journal, std::vector<std::string>{"AutoHideCheckClick AutoHideCheck"});
  EXPECT_EQ(sim::ButtonCheck(box.Handle()), UINT{BST_CHECKED});

  box.SetState(TCheckBoxState::cbGrayed);
  EXPECT_EQ(form.Journal.size(), 2u);
  EXPECT_EQ(sim::ButtonCheck(box.Handle()), UINT{BST_INDETERMINATE});
  EXPECT_FALSE(box.Checked());
}

// Without AllowGrayed, Toggle alternates unchecked and checked, and grayed goes to checked; with
// it, the cycle is unchecked, grayed, checked, unchecked.
TEST_F(Controls, ToggleMovesToTheNextState) {
  struct Step {
    bool allowGrayed;
    TCheckBoxState from;
    TCheckBoxState to;
  };
  const Step steps[] = {
      {false, TCheckBoxState::cbUnchecked, TCheckBoxState::cbChecked},
      {false, TCheckBoxState::cbChecked, TCheckBoxState::cbUnchecked},
      {false, TCheckBoxState::cbGrayed, TCheckBoxState::cbChecked},
      {true, TCheckBoxState::cbUnchecked, TCheckBoxState::cbGrayed},
      {true, TCheckBoxState::cbGrayed, TCheckBoxState::cbChecked},
      {true, TCheckBoxState::cbChecked, TCheckBoxState::cbUnchecked},
  };
  // With no owner and no parent the box never gets a window, so only the state logic of Toggle is
  // exercised.
  TCheckBox box(nullptr);
  for (const Step& step : steps) {
    box.SetAllowGrayed(step.allowGrayed);
    box.SetState(step.from);
    box.Toggle();
    // The same box serves every row, so the message names the starting state, as its enum's
    // integer, and the grayed setting.
    EXPECT_EQ(box.State(), step.to) << "from " << static_cast<int>(step.from)
                                    << (step.allowGrayed ? " allowing grayed" : "");
  }
}

// A real click must check the box, fire its handler once and move the keyboard focus to it, while
// the system's button procedure still draws the check mark.
TEST_F(Controls, AUserClickTogglesTheBoxFiresItAndTakesTheFocus) {
  TDemoForm& form = ShowDemoForm();
  form.Journal.clear();
  TCheckBox& box = *form.AutoHideCheck;
  // The system's button keeps doing its own part behind the control's procedure.
  WNDCLASSEX buttonClass{};
  buttonClass.cbSize = sizeof buttonClass;
  // A null instance handle looks up the system's own BUTTON class, whose procedure the control's
  // window must no longer point at directly.
  ASSERT_TRUE(GetClassInfoEx(nullptr, "BUTTON", &buttonClass));
  EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtr(box.Handle(), GWLP_WNDPROC)), buttonClass.lpfnWndProc);

  ClickOn(box);
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(sim::ButtonCheck(box.Handle()), UINT{BST_CHECKED});
  EXPECT_TRUE(box.Focused());
  // SlidingCheck is loaded checked, so this click unchecks it and takes the focus from
  // AutoHideCheck.
  ClickOn(*form.SlidingCheck);
  EXPECT_FALSE(form.SlidingCheck->Checked());
  EXPECT_TRUE(form.SlidingCheck->Focused());
  ClickOn(box);
  EXPECT_FALSE(box.Checked());
  EXPECT_EQ(form.Journal,
            (std::vector<std::string>{"AutoHideCheckClick AutoHideCheck", "SlidingCheckClick SlidingCheck",
                                      "AutoHideCheckClick AutoHideCheck"}));
}

// A throwing OnClick handler must not stop the toggle or the message loop: each click shows one
// message box with the exception's text, and later clicks still reach their handlers.
TEST_F(Controls, AFailureInAClickHandlerReachesTheApplicationAndTheProgramGoesOn) {
  TDemoForm& form = ShowDemoForm();
  TCheckBox& box = *form.AutoHideCheck;
  box.OnClick = TNotifyEvent([](TObject*) { throw Exception("cannot auto-hide"); });
  ClickOn(box);
  ClickOn(box);
  EXPECT_EQ(MessageBoxes(), (std::vector<std::string>{"cannot auto-hide", "cannot auto-hide"}));
  // The box starts unchecked, so two toggles bring it back to unchecked.
  EXPECT_FALSE(box.Checked()) << "both clicks toggled the box";
  ClickOn(*form.SlidingCheck);
  EXPECT_EQ(form.Journal.back(), "SlidingCheckClick SlidingCheck");
}

// Reads what each control's last colour message answered. Label8 has its own red font colour,
// Label1 and the check box use the system window-text colour, and Label1 paints on the button-face
// colour with the system brush.
TEST_F(Controls, ControlsPaintInTheirFontAndColour) {
  TDemoForm& form = ShowDemoForm();
  const auto label8 = sim::LastControlPaint(form.Label8->Handle());
  const auto label1 = sim::LastControlPaint(form.Label1->Handle());
  const auto box = sim::LastControlPaint(form.AlwaysOnTopCheck->Handle());
  ASSERT_TRUE(label8 && label1 && box);
  EXPECT_EQ(label8->colorMessage, UINT{WM_CTLCOLORSTATIC});
  EXPECT_EQ(label8->textColor, RGB(255, 0, 0));
  EXPECT_EQ(label1->textColor, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(box->textColor, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(label1->backgroundColor, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(label1->brush, GetSysColorBrush(COLOR_BTNFACE));
  // A real font object per control, in the layout's face and height.
  ASSERT_NE(label1->font, nullptr);
  EXPECT_EQ(label1->font, form.Label1->Font().Handle());
  LOGFONT font{};
  ASSERT_EQ(GetObject(label1->font, sizeof font, &font), static_cast<int>(sizeof font));
  // -11 is the layout's font height: a negative height asks for the character height without
  // internal leading.
  EXPECT_EQ(font.lfHeight, -11);
  EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");

  form.Label1->SetColor(clYellow);
  // Setting the colour only invalidates the label, so the paint has to be run before its record
  // changes.
  sim::RunUntilIdle();
  EXPECT_EQ(sim::LastControlPaint(form.Label1->Handle())->backgroundColor, RGB(255, 255, 0));
}

// A bold style on the form reaches Label1, which uses its parent's font, but not Label8, which has
// its own. An unchanged GDI object count shows each replaced font object was deleted. Changing
// Label1's own font clears ParentFont; setting ParentFont again copies the form's font back,
// height -11 included.
TEST_F(Controls, FontsFollowTheParentsUnlessTheyAreTheirOwn) {
  TDemoForm& form = ShowDemoForm();
  const size_t fonts = sim::CreatedGdiObjectCount();
  form.Font().SetStyle(TFontStyles{TFontStyle::fsBold});
  sim::RunUntilIdle();

  EXPECT_EQ(form.Label1->Font().Style(), TFontStyles{TFontStyle::fsBold});
  EXPECT_TRUE(form.Label1->ParentFont());
  EXPECT_EQ(form.Label8->Font().Style(), TFontStyles{});
  LOGFONT font{};
  GetObject(sim::LastControlPaint(form.Label1->Handle())->font, sizeof font, &font);
  EXPECT_EQ(font.lfWeight, FW_BOLD) << "the window was given the new font";
  EXPECT_EQ(sim::CreatedGdiObjectCount(), fonts) << "each old font object went once replaced";

  form.Label1->Font().SetHeight(-20);
  EXPECT_FALSE(form.Label1->ParentFont());
  form.Label1->SetParentFont(true);
  EXPECT_EQ(form.Label1->Font().Height(), -11);
}

// Labels take no focus, so they report -1. Moving DontSlideCheck from 3 to 0 shifts the others up
// by one: AlwaysOnTopCheck goes from 0 to 1 and SlidingCheck from 2 to 3. An out-of-range order
// such as 99 is clamped to the last place, 3.
TEST_F(Controls, TabOrderIsThePlaceAmongTheParentsFocusableControls) {
  TDemoForm& form = ShowDemoForm();
  EXPECT_EQ(form.Label1->TabOrder(), -1);
  EXPECT_EQ(form.AlwaysOnTopCheck->TabOrder(), 0);
  form.DontSlideCheck->SetTabOrder(0);
  EXPECT_EQ(form.DontSlideCheck->TabOrder(), 0);
  EXPECT_EQ(form.AlwaysOnTopCheck->TabOrder(), 1);
  EXPECT_EQ(form.SlidingCheck->TabOrder(), 3);
  form.AlwaysOnTopCheck->SetTabOrder(99);
  EXPECT_EQ(form.AlwaysOnTopCheck->TabOrder(), 3);
}

// A check box made in code gets no window until its parent form is shown. Caption and check state
// set before then are applied when the window is made. SetBounds(10, 20, 50, 17) gives edges 10,
// 20, 60, 37, because the right and bottom edges are left + width and top + height.
TEST_F(Controls, AControlMadeInCodeGetsItsWindowWithItsParents) {
  auto* form = new TForm(app.get());
  auto* box = new TCheckBox(form);
  // Without a parent there is no window to create the box in, so the handle request throws.
  EXPECT_THROW(box->HandleNeeded(), Exception) << "no parent window to live in";
  box->SetParent(form);
  box->SetCaption("late");
  box->SetChecked(true);
  EXPECT_FALSE(box->HandleAllocated());
  form->Show();
  ASSERT_TRUE(box->HandleAllocated());
  EXPECT_EQ(GetParent(box->Handle()), form->Handle());
  EXPECT_EQ(sim::TextOf(box->Handle()), "late");
  EXPECT_EQ(sim::ButtonCheck(box->Handle()), UINT{BST_CHECKED});
  box->SetBounds(10, 20, 50, 17);
  RECT r{};
  GetWindowRect(box->Handle(), &r);
  // Treats the RECT as two POINTs and maps both corners from screen to form client coordinates.
  MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{10, 20, 60, 37}));
  box->SetEnabled(false);
  EXPECT_FALSE(IsWindowEnabled(box->Handle()));
  box->SetVisible(false);
  EXPECT_FALSE(IsWindowVisible(box->Handle()));
  delete box;
  EXPECT_EQ(form->ControlCount(), 0);
}

}  // namespace
}  // namespace formstest
