/*
 * Tests popup menus on the demo form through the sim layer, which simulates mouse clicks, reports
 * the open menu and chooses its items. A right click opens the menu of the control under the
 * cursor or, when that control has none, the menu of its nearest parent. Choosing an item runs its
 * OnClick; the tests call sim::RunUntilIdle before checking the form's Journal. Further tests
 * cover a handler that throws, item state shown in the next popup, freeing a menu while controls
 * refer to it, and where items may be placed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/FormsTestSupport.h"

using namespace appbar::forms;

namespace formstest {
namespace {

// Each test starts from ShowDemoForm and clears the form's Journal where it checks handler
// entries, so only the clicks made in that test are seen.
class PopupMenus : public FormsTest {
 protected:
  void RightClick(POINT at) { sim::Click(at.x, at.y, sim::MouseButton::Right); }

  // The open menu's items as "caption", "-" for a separator, with "[grayed]",
  // "[checked]" and "[submenu]" where they apply.
  static std::vector<std::string> OpenItems() {
    std::vector<std::string> items;
    const auto open = sim::OpenMenu();
    // An empty vector means no menu is open.
    if (!open) return items;
    for (const sim::MenuEntry& entry : open->items) {
      // A separator shows as "-" whatever its caption holds.
      std::string text = entry.separator ? "-" : entry.caption;
      if (!entry.enabled) text += " [grayed]";
      if (entry.checked) text += " [checked]";
      if (entry.subMenu != nullptr) text += " [submenu]";
      items.push_back(text);
    }
    return items;
  }
};

TEST_F(PopupMenus, ARightClickOnTheFormOpensItsMenuAtTheCursor) {
  TDemoForm& form = ShowDemoForm();
  form.Journal.clear();
  // The menu position is reported in screen coordinates, so the client point is converted before
  // clicking and comparing.
  const POINT at = form.ClientToScreen(POINT{300, 150});
  RightClick(at);

  const auto open = sim::OpenMenu();
  ASSERT_TRUE(open);
  EXPECT_EQ(open->menu, form.PopupMenu1->Handle());
  EXPECT_EQ(open->position.x, at.x);
  EXPECT_EQ(open->position.y, at.y);
  EXPECT_NE(open->owner, form.Handle()) << "the menu's own window takes the choice";
  // Captions keep their '&' markers here, while ChooseMenuItem takes the text without them, as in
  // "Dock to Top".
  EXPECT_EQ(OpenItems(), (std::vector<std::string>{"Dock to &Left", "&Dock to &Top", "-", "&Close AppBar demo"}));

  ASSERT_TRUE(sim::ChooseMenuItem("Dock to Top"));
  sim::RunUntilIdle();
  EXPECT_FALSE(sim::IsMenuOpen());
  // Exactly one entry: the choice runs the item's handler once, and the handler logs the item that
  // sent it.
  EXPECT_EQ(form.Journal, std::vector<std::string>{"MenuItemClick DocktoTop1"});
}

TEST_F(PopupMenus, AControlWithoutAMenuOfItsOwnOpensItsNearestParents) {
  TDemoForm& form = ShowDemoForm();
  TPopupMenu* own = new TPopupMenu(&form);
  auto* item = new TMenuItem(&form);
  item->SetCaption("Own");
  own->Items().Add(item);
  form.AutoHideCheck->SetPopupMenu(own);
  form.Label1->SetPopupMenu(own);

  struct Case {
    TWinControl* control;
    TPopupMenu* expected;
  };
  const Case cases[] = {
      {form.SlidingCheck, form.PopupMenu1},  // a check box without a menu
      {form.Label6, form.PopupMenu1},        // a label without one, which the mouse passes through
      {form.AutoHideCheck, own},             // a check box with its own
      {form.Label1, own},                    // a label with its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control->Name());
    // Client point (3, 3) lies inside each control, so the click lands on the control itself and
    // not on its parent.
    RightClick(c.control->ClientToScreen(POINT{3, 3}));
    const auto open = sim::OpenMenu();
    ASSERT_TRUE(open);
    EXPECT_EQ(open->menu, c.expected->Handle());
    sim::DismissMenu();
  }

  // The frame answers for itself outside the client area.
  RightClick(form.ClientToScreen(POINT{100, -10}));
  // A click on the frame, above the client area, opens no menu, not even the form's.
  EXPECT_FALSE(sim::IsMenuOpen());
}

TEST_F(PopupMenus, AFailureInAnItemsHandlerReachesTheApplicationAndTheProgramGoesOn) {
  TDemoForm& form = ShowDemoForm();
  form.Journal.clear();
  // A handler that throws replaces the demo's own handler for this item.
  form.DocktoLeft1->OnClick = TNotifyEvent([](TObject*) { throw Exception("cannot dock"); });
  const POINT at = form.ClientToScreen(POINT{300, 150});
  RightClick(at);
  ASSERT_TRUE(sim::ChooseMenuItem("Dock to Left"));
  sim::RunUntilIdle();
  // The exception reaches the application, which shows its message once, and the second popup
  // below still works, so the failure did not end the message loop.
  EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"cannot dock"});

  RightClick(at);
  ASSERT_TRUE(sim::ChooseMenuItem("Dock to Top"));
  sim::RunUntilIdle();
  EXPECT_EQ(form.Journal, std::vector<std::string>{"MenuItemClick DocktoTop1"});
}

TEST_F(PopupMenus, ItemsShowTheirStateAndChangesReachTheNextPopup) {
  TDemoForm& form = ShowDemoForm();
  form.Journal.clear();
  TPopupMenu& menu = *form.PopupMenu1;
  // Popup opens the menu directly without a mouse click; all four items show before anything is
  // changed.
  menu.Popup(10, 10);
  EXPECT_EQ(OpenItems().size(), 4u);
  sim::DismissMenu();

  // These changes are made while no menu is open; the next Popup shows them: the hidden N1
  // separator is dropped, and CloseAppBardemo1 shows as a submenu once it has a child item.
  form.DocktoLeft1->SetEnabled(false);
  form.DocktoTop1->SetChecked(true);
  dynamic_cast<TMenuItem&>(*form.FindComponent("N1")).SetVisible(false);
  auto* inner = new TMenuItem(&form);
  inner->SetName("Inner1");
  inner->SetCaption("&Inner");
  // Inner1 shares DocktoTop1's handler, yet the journal names Inner1, since the handler logs its
  // sender.
  inner->OnClick = form.DocktoTop1->OnClick;
  form.CloseAppBardemo1->Add(inner);
  menu.Popup(10, 10);
  EXPECT_EQ(OpenItems(), (std::vector<std::string>{"Dock to &Left [grayed]", "&Dock to &Top [checked]",
                                                   "&Close AppBar demo [submenu]"}));
  EXPECT_FALSE(sim::ChooseMenuItem("Dock to Left")) << "a grayed item cannot be chosen";
  ASSERT_TRUE(sim::ChooseMenuItem("Inner"));
  sim::RunUntilIdle();
  EXPECT_EQ(form.Journal, std::vector<std::string>{"MenuItemClick Inner1"});
  // A nested item's parent component is the item it was added to, while a top item's parent
  // component is the menu.
  EXPECT_EQ(inner->GetParentComponent(), form.CloseAppBardemo1);
  EXPECT_EQ(form.DocktoTop1->GetParentComponent(), &menu);
}

TEST_F(PopupMenus, FreeingAMenuLeavesNoReferenceToIt) {
  TDemoForm& form = ShowDemoForm();
  // Deleting the menu clears the form's and the check box's references to it and detaches its
  // items, which still exist, so the pointers below remain usable.
  delete form.PopupMenu1;
  EXPECT_EQ(form.PopupMenu(), nullptr);
  EXPECT_EQ(form.AlwaysOnTopCheck->PopupMenu(), nullptr);
  EXPECT_EQ(form.DocktoLeft1->Parent(), nullptr);
  RightClick(form.ClientToScreen(POINT{300, 150}));
  EXPECT_FALSE(sim::IsMenuOpen());
}

TEST_F(PopupMenus, AnItemGoesOnlyIntoAMenuOrAnotherItem) {
  TDemoForm& form = ShowDemoForm();
  // A form is no parent for an item; neither is an item a parent for the menu's own root item.
  EXPECT_THROW(form.DocktoLeft1->SetParentComponent(&form), EComponentError);
  EXPECT_THROW(form.DocktoLeft1->Add(&form.PopupMenu1->Items()), EComponentError);
}

}  // namespace
}  // namespace formstest
