// The keyboard on a form: the application's message loop lets the dialog
// manager move the focus among the form's controls, and the keys a person
// presses act on the control with the focus.
#include <gtest/gtest.h>

#include "forms/FormsTestSupport.h"

using namespace appbar::forms;

namespace formstest {
namespace {

// Each test here gets the demo form, active and with an empty journal.
class Keyboard : public FormsTest {
 protected:
  TDemoForm& Form() {
    TDemoForm& form = ShowDemoForm();
    // Activation puts keys through to this form. Clearing afterwards drops the FormCreate entry,
    // so the journal holds only what the keys cause.
    SetActiveWindow(form.Handle());
    form.Journal.clear();
    return form;
  }

  // Presses the keys, the ones before the last held, through the application's loop.
  void Press(std::initializer_list<int> keys) {
    // Key-downs in order, then key-ups in reverse: {VK_SHIFT, VK_TAB} gives Shift down, Tab down,
    // Tab up, Shift up. A single ProcessMessages handles them all.
    for (int key : keys) sim::QueueKeyDown(key);
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) sim::QueueKeyUp(*key);
    app->ProcessMessages();
  }

  // The name of the focused control, or of the form.
  static std::string Focused(TDemoForm& form) {
    // Checks the form, then the windowed controls it lists directly, and takes the first that has
    // the focus.
    if (form.Focused()) return form.Name();
    for (int i = 0; i < form.ComponentCount(); ++i) {
      if (auto* control = dynamic_cast<TWinControl*>(form.Components(i)); control != nullptr && control->Focused())
        return control->Name();
    }
    return "none";
  }
};

TEST_F(Keyboard, TabAndShiftTabGoRoundTheTabOrderAndSpaceTicksTheFocusedBox) {
  TDemoForm& form = Form();
  ASSERT_EQ(Focused(form), "Form1") << "activated, the form holds the focus itself";
  struct Step {
    std::initializer_list<int> keys;
    const char* focused;
  };
  // Tab follows TabOrder 0 to 3 and wraps from DontSlideCheck back to AlwaysOnTopCheck, and
  // Shift+Tab goes the other way. The arrow keys also move among the four boxes and wrap.
  const Step steps[] = {
      {{VK_TAB}, "AlwaysOnTopCheck"},       {{VK_TAB}, "AutoHideCheck"},    {{VK_TAB}, "SlidingCheck"},
      {{VK_TAB}, "DontSlideCheck"},         {{VK_TAB}, "AlwaysOnTopCheck"}, {{VK_SHIFT, VK_TAB}, "DontSlideCheck"},
      {{VK_SHIFT, VK_TAB}, "SlidingCheck"}, {{VK_RIGHT}, "DontSlideCheck"}, {{VK_RIGHT}, "AlwaysOnTopCheck"},
      {{VK_LEFT}, "DontSlideCheck"},        {{VK_UP}, "SlidingCheck"},
  };
  for (const Step& step : steps) {
    Press(step.keys);
    EXPECT_EQ(Focused(form), step.focused);
  }
  EXPECT_TRUE(form.Journal.empty()) << "moving the focus ticks nothing";
  ASSERT_TRUE(form.SlidingCheck->Checked());
  // Space unticks the focused box and runs its OnClick exactly once, and the window's own check
  // state agrees.
  Press({VK_SPACE});
  EXPECT_FALSE(form.SlidingCheck->Checked());
  EXPECT_EQ(form.Journal, std::vector<std::string>{"SlidingCheckClick SlidingCheck"});
  EXPECT_EQ(SendMessage(form.SlidingCheck->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(Keyboard, TheContextMenuKeysOpenAMenuFromTheFocusAndAltF4Closes) {
  TDemoForm& form = Form();
  // With the form itself focused, the menu key opens the form's popup at the form's client origin.
  Press({VK_APPS});
  ASSERT_TRUE(sim::IsMenuOpen());
  EXPECT_EQ(sim::OpenMenu()->menu, form.PopupMenu1->Handle()) << "the form's menu";
  const POINT corner = form.ClientToScreen(POINT{0, 0});
  EXPECT_EQ(sim::OpenMenu()->position.x, corner.x) << "at the focus, not the mouse";
  EXPECT_EQ(sim::OpenMenu()->position.y, corner.y);
  sim::DismissMenu();
  Press({VK_TAB});
  Press({VK_TAB});
  // Three tabs from the form reach the third box in tab order, SlidingCheck, which the layout
  // gives no popup menu of its own.
  Press({VK_TAB});
  ASSERT_EQ(Focused(form), "SlidingCheck");
  Press({VK_SHIFT, VK_F10});
  ASSERT_TRUE(sim::IsMenuOpen()) << "a control without a menu of its own shows its form's";
  const POINT box = form.SlidingCheck->ClientToScreen(POINT{0, 0});
  EXPECT_EQ(sim::OpenMenu()->position.x, box.x) << "at the control with the focus";
  EXPECT_EQ(sim::OpenMenu()->position.y, box.y);
  sim::DismissMenu();
  Press({VK_MENU, VK_F4});
  EXPECT_FALSE(IsWindowVisible(form.Handle())) << "closed: a form that is not the main one hides";
}

}  // namespace
}  // namespace formstest
