#include "platform/sim/drivers/MenuDriver.h"

#include "platform/sim/user32/AccessMarks.h"
#include "platform/sim/user32/Menus.h"

namespace sim {

namespace {

bool CaptionIs(const MenuItem& item, const std::string& caption) {
  if (item.type & MFT_SEPARATOR) return false;
  if (WithoutAccessMarks(item.text) == caption) return true;
  // Text after a tab is the shortcut key shown at the right.
  size_t tab = item.text.find('\t');
  return tab != std::string::npos && WithoutAccessMarks(item.text.substr(0, tab)) == caption;
}

bool Enabled(const MenuItem& item) { return !(item.state & (MF_GRAYED | MF_DISABLED)); }

std::optional<ItemPlace> OwnItemWithCaption(HMENU menu, const std::string& caption) {
  Menu* m = MenuTable::Get().Find(menu);
  if (!m) return std::nullopt;
  for (size_t i = 0; i < m->items.size(); ++i)
    if (CaptionIs(m->items[i], caption)) return ItemPlace{menu, i};
  return std::nullopt;
}

// The way to the item with that caption: the submenu items that lead to it,
// then the item. The menu's own items come before those of its submenus.
bool FindByCaption(HMENU menu, const std::string& caption, std::vector<ItemPlace>& path) {
  if (std::optional<ItemPlace> own = OwnItemWithCaption(menu, caption)) {
    path.push_back(*own);
    return true;
  }
  Menu* m = MenuTable::Get().Find(menu);
  if (!m) return false;
  for (size_t i = 0; i < m->items.size(); ++i) {
    HMENU sub = m->items[i].subMenu;
    if (!sub) continue;
    path.push_back(ItemPlace{menu, i});
    if (FindByCaption(sub, caption, path)) return true;
    path.pop_back();
  }
  return false;
}

// Opens the submenu a submenu item leads to, as pointing at the item does.
bool OpenSubmenu(const ItemPlace& place) {
  MenuTable& table = MenuTable::Get();
  // An earlier submenu's WM_INITMENUPOPUP may have changed the way here.
  const MenuItem* item = place.Current();
  if (!table.open || !item || !Enabled(*item) || !table.Find(item->subMenu)) return false;
  HMENU sub = item->subMenu;
  UINT state = item->state;
  HWND owner = table.open->owner;
  table.open->submenus.push_back(sub);
  if (table.open->flags & TPM_NONOTIFY) return true;
  auto index = static_cast<WORD>(place.index);
  SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(index, state | MF_POPUP | MF_HILITE | MF_MOUSESELECT),
              reinterpret_cast<LPARAM>(place.menu));
  if (table.open && IsWindow(owner))
    SendMessage(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(index, FALSE));
  return table.open.has_value();
}

}  // namespace

std::vector<MenuEntry> MenuEntries(HMENU menu) {
  std::vector<MenuEntry> entries;
  Menu* m = MenuTable::Get().Find(menu);
  if (!m) return entries;
  for (const MenuItem& item : m->items) {
    entries.push_back(MenuEntry{item.text, item.id, (item.type & MFT_SEPARATOR) != 0, Enabled(item),
                                (item.state & MF_CHECKED) != 0, item.subMenu});
  }
  return entries;
}

std::optional<OpenMenuView> OpenMenu() {
  const auto& open = MenuTable::Get().open;
  if (!open) return std::nullopt;
  return OpenMenuView{open->menu, open->owner, open->position, open->flags, MenuEntries(open->menu)};
}

bool IsMenuOpen() { return MenuTable::Get().open.has_value(); }

bool ChooseMenuItem(const std::string& caption) {
  MenuTable& table = MenuTable::Get();
  if (!table.open) return false;
  std::vector<ItemPlace> path;
  if (!FindByCaption(table.open->menu, caption, path)) return false;
  for (const ItemPlace& step : path)
    if (!Enabled(step.Item())) return false;
  if (path.back().Item().subMenu) return false;  // a submenu item only opens its submenu
  for (size_t i = 0; i + 1 < path.size(); ++i)
    if (!OpenSubmenu(path[i])) return false;
  // The owner may have changed the submenu as it opened: look for the item again.
  std::optional<ItemPlace> chosen = OwnItemWithCaption(path.back().menu, caption);
  if (!chosen || !table.open || !Enabled(chosen->Item()) || chosen->Item().subMenu) return false;
  CloseOpenMenu(chosen);
  return true;
}

bool DismissMenu() {
  if (!IsMenuOpen()) return false;
  CloseOpenMenu(std::nullopt);
  return true;
}

size_t MenuCount() { return MenuTable::Get().Count(); }

}  // namespace sim
