// Internal state of the simulated menus: menu objects with their items, and
// the popup menu open on the desktop. Nothing above the platform layer
// includes this.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Win32.h"
#include "platform/sim/core/HandleTable.h"

namespace sim {

struct MenuItem {
  UINT type = MFT_STRING;  // MFT_ flags
  UINT state = 0;          // MFS_ flags
  UINT id = 0;
  HMENU subMenu = nullptr;
  std::string text;  // as given, with its "&" access marks
  ULONG_PTR data = 0;
  HBITMAP checkedMark = nullptr;
  HBITMAP uncheckedMark = nullptr;
  HBITMAP bitmap = nullptr;
};

struct Menu {
  std::vector<MenuItem> items;
};

// The popup menu TrackPopupMenu opened. On Windows the menu loop holds the
// thread until the menu closes; here the menu stays open as a state of the
// desktop until input, the driver or the program ends it.
struct OpenPopupMenu {
  HMENU menu = nullptr;
  HWND owner = nullptr;
  POINT position{};
  UINT flags = 0;
  std::vector<HMENU> submenus;  // opened on the way to a chosen item, outermost first
  bool windowMenu = false;      // the window menu: its commands are WM_SYSCOMMAND
};

class MenuTable {
 public:
  static MenuTable& Get();

  HMENU Create();
  Menu* Find(HMENU handle);
  void Erase(HMENU handle);
  size_t Count() const { return menus_.Size(); }

  std::optional<OpenPopupMenu> open;

 private:
  MenuTable();
  // Apart from window and drawing-object handles; never reused, not even
  // across resets, so a stale handle stays invalid.
  HandleTable<Menu, HMENU> menus_{0x40000000};
};

// The menu, or null with ERROR_INVALID_MENU_HANDLE.
Menu* ValidMenu(HMENU handle);

// Where an item lives: its menu, and its position there.
struct ItemPlace {
  HMENU menu = nullptr;
  size_t index = 0;
  MenuItem& Item() const;     // for a place just found
  MenuItem* Current() const;  // null when the menu or the position has gone since
};

// Finds an item by position, or by command anywhere in the menu and its
// submenus, as MF_BYPOSITION and MF_BYCOMMAND ask.
std::optional<ItemPlace> FindItem(HMENU menu, UINT item, bool byPosition);

// Whether `menu` is `inner` or holds it in a submenu at any depth.
bool MenuContains(HMENU menu, HMENU inner);

// Closes the open popup menu with the messages Windows sends; when `chosen`
// is given, its command is posted to the owner first.
void CloseOpenMenu(std::optional<ItemPlace> chosen);

// Opens the window menu of a window with WS_SYSMENU, as Alt+Space does.
void OpenWindowMenu(HWND hwnd);

}  // namespace sim
