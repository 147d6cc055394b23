// The driver's hand on popup menus: what is open, choosing an item as the
// user would, dismissing the menu. Programs themselves only use the Win32 API.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/Win32.h"

namespace sim {

struct MenuEntry {
  std::string caption;  // as the program gave it, with its "&" access marks
  UINT id = 0;
  bool separator = false;
  bool enabled = true;  // neither grayed nor disabled
  bool checked = false;
  HMENU subMenu = nullptr;
};

struct OpenMenuView {
  HMENU menu = nullptr;
  HWND owner = nullptr;
  POINT position{};  // the screen point TrackPopupMenu was given
  UINT flags = 0;    // its TPM_ flags
  std::vector<MenuEntry> items;
};

// The popup menu open now, read after the owner's WM_INITMENUPOPUP has run.
std::optional<OpenMenuView> OpenMenu();
bool IsMenuOpen();

// The items of any menu; empty for a handle that is not a menu.
std::vector<MenuEntry> MenuEntries(HMENU menu);

// Chooses the item whose caption, read without its "&" marks (and without a
// tab and what follows), is `caption`, looking in the open menu first and
// then in its submenus, which open on the way. The menu closes and the item's
// WM_COMMAND is posted to the owner. False, with the menu left open, when no
// enabled item has that caption; false when no menu is open.
bool ChooseMenuItem(const std::string& caption);

// Closes the open menu without a choice, as a click elsewhere or Escape does;
// nothing is posted. False when no menu was open. Mouse input from the driver
// is to end an open menu the same way (EndMenu) before it is handled, as a
// click outside a menu does on Windows.
bool DismissMenu();

// Menus created and not destroyed yet.
size_t MenuCount();

}  // namespace sim
