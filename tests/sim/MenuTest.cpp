#include <algorithm>
#include <functional>

#include "WindowTestSupport.h"
#include "platform/sim/drivers/InputDriver.h"
#include "platform/sim/drivers/MenuDriver.h"

namespace simtest {
namespace {

enum : UINT { kLeft = 101, kTop, kRight, kBottom, kUndock = 110, kClose = 120 };

// The demo's popup menu, on an owner window that logs what the menu sends it.
class Menus : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    owner_ = Create("Owner");
    menu_ = CreatePopupMenu();
    AppendMenu(menu_, MF_STRING, kLeft, "Dock to &Left");
    AppendMenu(menu_, MF_STRING, kTop, "&Dock to &Top");
    AppendMenu(menu_, MF_STRING, kRight, "Dock to &Right");
    AppendMenu(menu_, MF_STRING, kBottom, "Dock to &Bottom");
    AppendMenu(menu_, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu_, MF_STRING, kUndock, "&Undock");
    AppendMenu(menu_, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu_, MF_STRING, kClose, "&Close AppBar demo");
  }

  BOOL Open(UINT flags = TPM_RIGHTBUTTON) { return TrackPopupMenu(menu_, flags, 300, 200, 0, owner_, nullptr); }

  // The menu messages the owner got, in order.
  std::vector<UINT> MenuMessages() const {
    static const UINT kinds[] = {WM_ENTERMENULOOP,   WM_INITMENU,     WM_INITMENUPOPUP, WM_MENUSELECT,
                                 WM_UNINITMENUPOPUP, WM_EXITMENULOOP, WM_COMMAND};
    std::vector<UINT> seen;
    for (const Delivered& d : Log())
      if (d.hwnd == owner_ && std::find(std::begin(kinds), std::end(kinds), d.msg) != std::end(kinds))
        seen.push_back(d.msg);
    return seen;
  }

  std::vector<Delivered> Commands() const {
    std::vector<Delivered> commands;
    for (const Delivered& d : Log())
      if (d.msg == WM_COMMAND) commands.push_back(d);
    return commands;
  }

  HWND owner_ = nullptr;
  HMENU menu_ = nullptr;
};

TEST_F(Menus, OpensForItsOwnerWhoPreparesItFirst) {
  On(owner_, WM_INITMENUPOPUP, [&](HWND, UINT, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    CheckMenuItem(reinterpret_cast<HMENU>(wParam), kUndock, MF_BYCOMMAND | MF_CHECKED);
    return 0;
  });
  ClearLog();

  ASSERT_TRUE(Open());

  EXPECT_EQ(MenuMessages(), (std::vector<UINT>{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP}));
  auto sent = [&](UINT msg) {
    return *std::find_if(Log().begin(), Log().end(), [&](const Delivered& d) { return d.msg == msg; });
  };
  EXPECT_EQ(sent(WM_ENTERMENULOOP).wParam, static_cast<WPARAM>(TRUE)) << "entered through TrackPopupMenu";
  EXPECT_EQ(reinterpret_cast<HMENU>(sent(WM_INITMENU).wParam), menu_);
  EXPECT_EQ(reinterpret_cast<HMENU>(sent(WM_INITMENUPOPUP).wParam), menu_);
  EXPECT_EQ(sent(WM_INITMENUPOPUP).lParam, MAKELPARAM(0, FALSE));

  std::optional<sim::OpenMenuView> open = sim::OpenMenu();
  ASSERT_TRUE(open);
  EXPECT_TRUE(sim::IsMenuOpen());
  EXPECT_EQ(open->menu, menu_);
  EXPECT_EQ(open->owner, owner_);
  EXPECT_EQ(open->position.x, 300);
  EXPECT_EQ(open->position.y, 200);
  std::vector<std::string> captions;
  for (const sim::MenuEntry& e : open->items) captions.push_back(e.separator ? "-" : e.caption);
  EXPECT_EQ(captions, (std::vector<std::string>{"Dock to &Left", "&Dock to &Top", "Dock to &Right", "Dock to &Bottom",
                                                "-", "&Undock", "-", "&Close AppBar demo"}));
  EXPECT_EQ(open->items[1].id, kTop);
  EXPECT_TRUE(open->items[5].checked) << "the owner's WM_INITMENUPOPUP ran before the menu showed";
}

TEST_F(Menus, ChoosingAnItemClosesTheMenuAndPostsItsCommand) {
  ASSERT_TRUE(Open());
  ClearLog();

  ASSERT_TRUE(sim::ChooseMenuItem("Dock to Top"));

  EXPECT_FALSE(sim::IsMenuOpen());
  EXPECT_EQ(MenuMessages(), (std::vector<UINT>{WM_MENUSELECT, WM_UNINITMENUPOPUP, WM_MENUSELECT, WM_EXITMENULOOP}))
      << "the command is posted, so it arrives after the menu loop has ended";
  sim::RunUntilIdle();
  std::vector<Delivered> commands = Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].hwnd, owner_);
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(kTop, 0));
  EXPECT_EQ(commands[0].lParam, 0);
}

TEST_F(Menus, DismissingClosesTheMenuAndPostsNothing) {
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"driver", [] { EXPECT_TRUE(sim::DismissMenu()); }},
      {"EndMenu", [] { EXPECT_TRUE(EndMenu()); }},
      {"a click elsewhere", [] { sim::Click(900, 600, sim::MouseButton::Left); }},
  };
  for (const auto& [way, dismiss] : ways) {
    SCOPED_TRACE(way);
    ASSERT_TRUE(Open());
    ClearLog();
    dismiss();
    sim::RunUntilIdle();
    EXPECT_FALSE(sim::IsMenuOpen());
    EXPECT_EQ(MenuMessages(), (std::vector<UINT>{WM_UNINITMENUPOPUP, WM_MENUSELECT, WM_EXITMENULOOP}));
    EXPECT_TRUE(Commands().empty());
  }
  EXPECT_FALSE(sim::DismissMenu()) << "nothing left to dismiss";
}

TEST_F(Menus, OnlyAnEnabledItemWithThatCaptionCanBeChosen) {
  EnableMenuItem(menu_, kClose, MF_BYCOMMAND | MF_GRAYED);
  EnableMenuItem(menu_, kLeft, MF_BYCOMMAND | MF_DISABLED);
  ASSERT_TRUE(Open());
  for (const char* caption : {"Close AppBar demo", "Dock to Left", "&Undock", "Dock to Nowhere", ""}) {
    EXPECT_FALSE(sim::ChooseMenuItem(caption)) << caption;
    EXPECT_TRUE(sim::IsMenuOpen()) << caption;
  }
  sim::RunUntilIdle();
  EXPECT_TRUE(Commands().empty());
  EXPECT_TRUE(sim::ChooseMenuItem("Undock"));
  EXPECT_FALSE(sim::ChooseMenuItem("Undock")) << "no menu is open any more";
}

TEST_F(Menus, BadMenuHandlesFailWithTheDocumentedCode) {
  HMENU destroyed = CreatePopupMenu();
  ASSERT_TRUE(DestroyMenu(destroyed));
  MENUITEMINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING | MIIM_ID;
  info.dwTypeData = const_cast<LPSTR>("Item");
  char text[16];
  const std::pair<const char*, std::function<bool(HMENU)>> calls[] = {
      {"AppendMenu", [](HMENU m) { return !AppendMenu(m, MF_STRING, 1, "Item"); }},
      {"InsertMenuItem", [&](HMENU m) { return !InsertMenuItem(m, 0, TRUE, &info); }},
      {"GetMenuItemCount", [](HMENU m) { return GetMenuItemCount(m) == -1; }},
      {"GetMenuItemID", [](HMENU m) { return GetMenuItemID(m, 0) == static_cast<UINT>(-1); }},
      {"GetMenuString", [&](HMENU m) { return GetMenuString(m, 0, text, sizeof text, MF_BYPOSITION) == 0; }},
      {"EnableMenuItem", [](HMENU m) { return EnableMenuItem(m, 0, MF_BYPOSITION | MF_GRAYED) == -1; }},
      {"CheckMenuItem", [](HMENU m) { return CheckMenuItem(m, 0, MF_BYPOSITION) == static_cast<DWORD>(-1); }},
      {"TrackPopupMenu", [&](HMENU m) { return !TrackPopupMenu(m, 0, 0, 0, 0, owner_, nullptr); }},
      {"DestroyMenu", [](HMENU m) { return !DestroyMenu(m); }},
  };
  for (HMENU bad : {destroyed, static_cast<HMENU>(nullptr), reinterpret_cast<HMENU>(owner_)}) {
    for (const auto& [name, failed] : calls) {
      SetLastError(0);
      EXPECT_TRUE(failed(bad)) << name;
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_MENU_HANDLE)) << name;
    }
  }
  EXPECT_FALSE(sim::IsMenuOpen());
}

TEST_F(Menus, TrackingRefusesWhatItCannotDo) {
  ClearLog();
  SetLastError(0);
  EXPECT_FALSE(Open(TPM_RETURNCMD | TPM_RIGHTBUTTON)) << "the choice cannot be waited for here";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  EXPECT_FALSE(TrackPopupMenu(menu_, 0, 0, 0, 0, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_FALSE(sim::IsMenuOpen());
  EXPECT_TRUE(MenuMessages().empty());

  ASSERT_TRUE(Open());
  EXPECT_FALSE(Open()) << "one menu at a time";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_POPUP_ALREADY_ACTIVE));
}

TEST_F(Menus, TheMenuEndsWithItsOwnerOrItsHandle) {
  ASSERT_TRUE(Open());
  ClearLog();
  DestroyMenu(menu_);
  EXPECT_FALSE(sim::IsMenuOpen());
  EXPECT_EQ(MenuMessages().back(), static_cast<UINT>(WM_EXITMENULOOP));
  EXPECT_FALSE(IsMenu(menu_));

  HMENU other = CreatePopupMenu();
  AppendMenu(other, MF_STRING, 1, "Item");
  ASSERT_TRUE(TrackPopupMenu(other, 0, 0, 0, 0, owner_, nullptr));
  DestroyWindow(owner_);
  EXPECT_FALSE(sim::IsMenuOpen());
  EXPECT_TRUE(IsMenu(other)) << "a popup menu belongs to the program, not to its owner window";
}

TEST_F(Menus, NoNotifyMenusSendAndPostNothing) {
  ClearLog();
  ASSERT_TRUE(Open(TPM_NONOTIFY));
  ASSERT_TRUE(sim::ChooseMenuItem("Dock to Left"));
  sim::RunUntilIdle();
  EXPECT_TRUE(MenuMessages().empty());
}

TEST_F(Menus, ItemsCanBeReadAndChanged) {
  EXPECT_EQ(GetMenuItemCount(menu_), 8);
  EXPECT_EQ(GetMenuItemID(menu_, 1), kTop);
  EXPECT_EQ(GetMenuItemID(menu_, 8), static_cast<UINT>(-1));

  char text[8];
  EXPECT_EQ(GetMenuString(menu_, kTop, nullptr, 0, MF_BYCOMMAND), 13) << "the length, with its marks";
  EXPECT_EQ(GetMenuString(menu_, kTop, text, sizeof text, MF_BYCOMMAND), 7);
  EXPECT_STREQ(text, "&Dock t") << "cut to the buffer, always terminated";
  EXPECT_EQ(GetMenuString(menu_, 4, text, sizeof text, MF_BYPOSITION), 0) << "a separator has no text";

  EXPECT_EQ(EnableMenuItem(menu_, kUndock, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(EnableMenuItem(menu_, kUndock, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(CheckMenuItem(menu_, 5, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(GetMenuState(menu_, kUndock, MF_BYCOMMAND), MF_CHECKED);
  SetLastError(0);
  EXPECT_EQ(EnableMenuItem(menu_, 999, MF_BYCOMMAND), -1);
  EXPECT_EQ(CheckMenuItem(menu_, 999, MF_BYCOMMAND), static_cast<DWORD>(-1));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MENU_ITEM_NOT_FOUND));

  MENUITEMINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE;
  info.dwTypeData = const_cast<LPSTR>("&Float");
  info.wID = 111;
  info.fState = MFS_GRAYED;
  ASSERT_TRUE(InsertMenuItem(menu_, kUndock, FALSE, &info)) << "before the item with that command";
  info.dwTypeData = const_cast<LPSTR>("Last");
  info.wID = 130;
  ASSERT_TRUE(InsertMenuItem(menu_, static_cast<UINT>(-1), TRUE, &info)) << "past the end appends";
  EXPECT_EQ(GetMenuItemID(menu_, 5), 111u);
  EXPECT_EQ(GetMenuItemID(menu_, 9), 130u);

  MENUITEMINFO read{};
  read.cbSize = sizeof read;
  read.fMask = MIIM_STRING | MIIM_STATE;
  ASSERT_TRUE(GetMenuItemInfo(menu_, 111, FALSE, &read));
  EXPECT_EQ(read.cch, 6u) << "asked without a buffer, it tells the length";
  EXPECT_EQ(read.fState, static_cast<UINT>(MFS_GRAYED));

  MENUITEMINFO rename{};
  rename.cbSize = sizeof rename;
  rename.fMask = MIIM_STRING;
  rename.dwTypeData = const_cast<LPSTR>("&Float again");
  ASSERT_TRUE(SetMenuItemInfo(menu_, 111, FALSE, &rename));
  EXPECT_EQ(sim::MenuEntries(menu_)[5].caption, "&Float again");

  ASSERT_TRUE(DeleteMenu(menu_, 111, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(menu_), 9);
  info.cbSize = 7;
  EXPECT_FALSE(InsertMenuItem(menu_, 0, TRUE, &info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(Menus, SubmenusOpenOnTheWayToTheirItemsAndGoWithTheirMenu) {
  size_t menusBefore = sim::MenuCount();
  HMENU sub = CreatePopupMenu();
  AppendMenu(sub, MF_STRING, 200, "&Sub item\tCtrl+S");
  ASSERT_TRUE(AppendMenu(menu_, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "&More"));
  EXPECT_EQ(GetSubMenu(menu_, 8), sub);
  EXPECT_EQ(GetMenuItemID(menu_, 8), static_cast<UINT>(-1));
  EXPECT_EQ(GetMenuState(menu_, 8, MF_BYPOSITION), static_cast<UINT>(MF_POPUP | (1 << 8)));
  EXPECT_FALSE(AppendMenu(sub, MF_POPUP, reinterpret_cast<UINT_PTR>(menu_), "Loop")) << "a menu cannot hold itself";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  ASSERT_TRUE(Open());
  ClearLog();
  ASSERT_TRUE(sim::ChooseMenuItem("Sub item"));
  EXPECT_EQ(MenuMessages(), (std::vector<UINT>{WM_MENUSELECT, WM_INITMENUPOPUP, WM_MENUSELECT, WM_UNINITMENUPOPUP,
                                               WM_UNINITMENUPOPUP, WM_MENUSELECT, WM_EXITMENULOOP}));
  auto initSub = std::find_if(Log().begin(), Log().end(), [](const Delivered& d) { return d.msg == WM_INITMENUPOPUP; });
  EXPECT_EQ(reinterpret_cast<HMENU>(initSub->wParam), sub);
  EXPECT_EQ(initSub->lParam, MAKELPARAM(8, FALSE)) << "opened from the ninth item";
  sim::RunUntilIdle();
  ASSERT_EQ(Commands().size(), 1u);
  EXPECT_EQ(LOWORD(Commands()[0].wParam), 200);

  ASSERT_TRUE(DestroyMenu(menu_));
  EXPECT_FALSE(IsMenu(sub)) << "destroying a menu destroys its submenus";
  EXPECT_EQ(sim::MenuCount(), menusBefore - 1);
}

}  // namespace
}  // namespace simtest
