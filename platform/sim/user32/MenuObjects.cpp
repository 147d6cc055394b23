// Menu objects: creating, finding and destroying menus, and finding their items.
#include "platform/sim/core/Desktop.h"
#include "platform/sim/user32/Menus.h"

namespace sim {

MenuTable& MenuTable::Get() {
  static MenuTable table;
  return table;
}

MenuTable::MenuTable() {
  Desktop& d = TheDesktop();
  d.resetListeners.push_back([this] {
    menus_.Clear();
    open.reset();
  });
  // A menu whose owner goes away ends without a word: there is nobody to tell.
  d.destroyedListeners.push_back([this](HWND hwnd) {
    if (open && open->owner == hwnd) open.reset();
  });
}

HMENU MenuTable::Create() { return menus_.Add(Menu{}); }

Menu* MenuTable::Find(HMENU handle) { return menus_.Find(handle); }

void MenuTable::Erase(HMENU handle) { menus_.Erase(handle); }

Menu* ValidMenu(HMENU handle) {
  Menu* m = MenuTable::Get().Find(handle);
  if (!m) SetLastError(ERROR_INVALID_MENU_HANDLE);
  return m;
}

MenuItem& ItemPlace::Item() const { return MenuTable::Get().Find(menu)->items[index]; }

MenuItem* ItemPlace::Current() const {
  Menu* m = MenuTable::Get().Find(menu);
  return m && index < m->items.size() ? &m->items[index] : nullptr;
}

std::optional<ItemPlace> FindItem(HMENU menu, UINT item, bool byPosition) {
  Menu* m = MenuTable::Get().Find(menu);
  if (!m) return std::nullopt;
  if (byPosition) {
    if (item >= m->items.size()) return std::nullopt;
    return ItemPlace{menu, item};
  }
  for (size_t i = 0; i < m->items.size(); ++i) {
    if (m->items[i].id == item) return ItemPlace{menu, i};
    if (HMENU sub = m->items[i].subMenu)
      if (auto inner = FindItem(sub, item, false)) return inner;
  }
  return std::nullopt;
}

bool MenuContains(HMENU menu, HMENU inner) {
  if (menu == inner) return true;
  Menu* m = MenuTable::Get().Find(menu);
  if (!m) return false;
  for (const MenuItem& item : m->items)
    if (item.subMenu && MenuContains(item.subMenu, inner)) return true;
  return false;
}

}  // namespace sim

HMENU CreatePopupMenu() { return sim::MenuTable::Get().Create(); }

BOOL IsMenu(HMENU menu) { return sim::MenuTable::Get().Find(menu) != nullptr; }

BOOL DestroyMenu(HMENU menu) {
  sim::MenuTable& table = sim::MenuTable::Get();
  sim::Menu* m = sim::ValidMenu(menu);
  if (!m) return FALSE;
  // A menu on screen closes before it goes.
  if (table.open && sim::MenuContains(table.open->menu, menu)) sim::CloseOpenMenu(std::nullopt);
  if (!(m = table.Find(menu))) return TRUE;  // a closing message destroyed it already
  std::vector<HMENU> submenus;
  for (const sim::MenuItem& item : m->items)
    if (item.subMenu) submenus.push_back(item.subMenu);
  table.Erase(menu);
  // Destroying a menu destroys its submenus with it.
  for (HMENU sub : submenus)
    if (table.Find(sub)) DestroyMenu(sub);
  return TRUE;
}
