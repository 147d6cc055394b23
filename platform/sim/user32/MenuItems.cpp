// Menu items: adding, describing, changing and removing them.
#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/sim/user32/Menus.h"
#include "platform/sim/core/TextCopy.h"
#include "platform/sim/core/WideText.h"

namespace {

// State bits are kept in MenuItem::state and type bits in MenuItem::type, as AppendMenu splits its
// flags. GetMenuState merges them back.
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;
constexpr UINT kTypeFlags = MF_SEPARATOR | MF_MENUBREAK | MF_MENUBARBREAK | MF_RIGHTJUSTIFY | MF_BITMAP | MF_OWNERDRAW;
// The two bits that EnableMenuItem replaces and reports.
constexpr UINT kEnableFlags = MF_GRAYED | MF_DISABLED;
// The -1 that GetMenuItemID and GetMenuState return on failure.
constexpr UINT kNotFound = static_cast<UINT>(-1);

// The size before hbmpItem was added is still accepted, as Windows does.
bool WellFormed(const MENUITEMINFO* info) {
  // A null pointer or any other cbSize is refused. A short structure simply has no hbmpItem to
  // read or write.
  return info && (info->cbSize == sizeof(MENUITEMINFO) || info->cbSize == offsetof(MENUITEMINFO, hbmpItem));
}

// Separators, bitmaps and owner-drawn items carry no text, and every other type counts as a string
// item.
bool IsStringItem(const sim::MenuItem& item) { return !(item.type & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW)); }

// Checks an item before it goes into `menu`. Nothing is drawn here, so items
// that only the program draws (owner-drawn) or that are only a picture have
// no caption to show or choose and are refused plainly.
bool Acceptable(HMENU menu, const sim::MenuItem& item) {
  if (item.type & (MFT_BITMAP | MFT_OWNERDRAW)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return false;
  }
  // The submenu must be a live menu; otherwise ValidMenu sets ERROR_INVALID_MENU_HANDLE.
  if (item.subMenu) {
    if (!sim::ValidMenu(item.subMenu)) return false;
    // A menu inside itself would open, search and destroy without end.
    if (sim::MenuContains(item.subMenu, menu)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    }
  }
  return true;
}

// Applies the fields that info.fMask selects to a copy of item and returns it, so the caller can
// check the result with Acceptable before it replaces anything. MIIM_TYPE sets the type and, when
// the new type is a string item, the text as well. A null dwTypeData gives empty text.
sim::MenuItem Updated(sim::MenuItem item, const MENUITEMINFO& info) {
  UINT mask = info.fMask;
  if (mask & (MIIM_TYPE | MIIM_FTYPE)) item.type = info.fType;
  if ((mask & MIIM_STRING) || ((mask & MIIM_TYPE) && IsStringItem(item)))
    item.text = info.dwTypeData ? info.dwTypeData : "";
  if (mask & MIIM_STATE) item.state = info.fState;
  if (mask & MIIM_ID) item.id = info.wID;
  if (mask & MIIM_SUBMENU) item.subMenu = info.hSubMenu;
  if (mask & MIIM_DATA) item.data = info.dwItemData;
  if (mask & MIIM_CHECKMARKS) {
    item.checkedMark = info.hbmpChecked;
    item.uncheckedMark = info.hbmpUnchecked;
  }
  // hbmpItem is read only from a full-size structure.
  if ((mask & MIIM_BITMAP) && info.cbSize == sizeof(MENUITEMINFO)) item.bitmap = info.hbmpItem;
  // A separator keeps no text, whatever the mask set.
  if (item.type & MFT_SEPARATOR) item.text.clear();
  return item;
}

// Checks the arguments of a call that passes a MENUITEMINFO: the menu first, then the structure.
bool ValidInfoCall(HMENU menu, const MENUITEMINFO* info) {
  if (!sim::ValidMenu(menu)) return false;
  if (WellFormed(info)) return true;
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

// Sets ERROR_MENU_ITEM_NOT_FOUND when nothing matches. By command, FindItem searches submenus too,
// so the place's menu may not be menu itself.
std::optional<sim::ItemPlace> RequireItem(HMENU menu, UINT item, bool byPosition) {
  std::optional<sim::ItemPlace> place = sim::FindItem(menu, item, byPosition);
  if (!place) SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
  return place;
}

BOOL TakeItem(HMENU menu, UINT position, UINT flags, bool destroySubmenu) {
  if (!sim::ValidMenu(menu)) return FALSE;
  std::optional<sim::ItemPlace> place = RequireItem(menu, position, (flags & MF_BYPOSITION) != 0);
  if (!place) return FALSE;
  // The submenu handle is read before the erase, because the erase invalidates the item reference.
  HMENU sub = place->Item().subMenu;
  auto& items = sim::MenuTable::Get().Find(place->menu)->items;
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(place->index));
  // DeleteMenu destroys the detached submenu and RemoveMenu leaves it to the caller. IsMenu skips
  // a handle that is already gone.
  if (destroySubmenu && sub && IsMenu(sub)) DestroyMenu(sub);
  return TRUE;
}

}  // namespace

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCSTR newItem) {
  sim::Menu* m = sim::ValidMenu(menu);
  if (!m) return FALSE;
  sim::MenuItem item;
  item.type = flags & kTypeFlags;
  item.state = flags & kStateFlags;
  // For a submenu item the identifier is the submenu's handle.
  if (flags & MF_POPUP) item.subMenu = reinterpret_cast<HMENU>(idNewItem);
  // id holds idNewItem truncated to UINT, even for a popup, where it is the handle's value.
  item.id = static_cast<UINT>(idNewItem);
  // A null newItem leaves a string item with empty text.
  if (IsStringItem(item) && newItem) item.text = newItem;
  if (!Acceptable(menu, item)) return FALSE;
  m->items.push_back(std::move(item));
  return TRUE;
}

BOOL InsertMenuItem(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFO info) {
  if (!ValidInfoCall(menu, info)) return FALSE;
  HMENU target = menu;
  size_t index = 0;
  if (byPosition) {
    // A position past the end (as -1 is) appends.
    index = std::min<size_t>(item, sim::MenuTable::Get().Find(menu)->items.size());
  } else {
    // By command, the new item goes before the found one, in whichever menu or submenu holds it.
    std::optional<sim::ItemPlace> place = RequireItem(menu, item, false);
    if (!place) return FALSE;
    target = place->menu;
    index = place->index;
  }
  // The new item starts from MenuItem defaults, a string item with id 0, and only the masked
  // fields are set on it.
  sim::MenuItem made = Updated(sim::MenuItem{}, *info);
  if (!Acceptable(target, made)) return FALSE;
  auto& items = sim::MenuTable::Get().Find(target)->items;
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), std::move(made));
  return TRUE;
}

BOOL SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, LPCMENUITEMINFO info) {
  if (!ValidInfoCall(menu, info)) return FALSE;
  std::optional<sim::ItemPlace> place = RequireItem(menu, item, byPosition != FALSE);
  if (!place) return FALSE;
  // The change is built on a copy and stored only once accepted, so a refused call leaves the item
  // as it was.
  sim::MenuItem changed = Updated(place->Item(), *info);
  if (!Acceptable(place->menu, changed)) return FALSE;
  place->Item() = std::move(changed);
  return TRUE;
}

BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, LPMENUITEMINFO info) {
  if (!ValidInfoCall(menu, info)) return FALSE;
  std::optional<sim::ItemPlace> place = RequireItem(menu, item, byPosition != FALSE);
  if (!place) return FALSE;
  const sim::MenuItem& it = place->Item();
  UINT mask = info->fMask;
  if (mask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = it.type;
  if (mask & MIIM_STATE) info->fState = it.state;
  if (mask & MIIM_ID) info->wID = it.id;
  if (mask & MIIM_SUBMENU) info->hSubMenu = it.subMenu;
  if (mask & MIIM_DATA) info->dwItemData = it.data;
  if (mask & MIIM_CHECKMARKS) {
    info->hbmpChecked = it.checkedMark;
    info->hbmpUnchecked = it.uncheckedMark;
  }
  if ((mask & MIIM_BITMAP) && info->cbSize == sizeof(MENUITEMINFO)) info->hbmpItem = it.bitmap;
  // Text goes out only for a string item, with cch 0 otherwise. With a buffer, cch becomes what
  // CopyTruncated reports; with no buffer or cch 0, it becomes the text length.
  if (mask & (MIIM_STRING | MIIM_TYPE)) {
    if (!IsStringItem(it)) {
      info->cch = 0;
    } else if (info->dwTypeData && info->cch > 0) {
      info->cch = static_cast<UINT>(sim::CopyTruncated(it.text, info->dwTypeData, info->cch));
    } else {
      info->cch = static_cast<UINT>(it.text.size());  // the caller learns the size it needs
    }
  }
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) { return TakeItem(menu, position, flags, true); }

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) { return TakeItem(menu, position, flags, false); }

int GetMenuItemCount(HMENU menu) {
  sim::Menu* m = sim::ValidMenu(menu);
  // Returns -1 for an invalid handle, which tells it apart from an empty menu.
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int pos) {
  sim::Menu* m = sim::ValidMenu(menu);
  if (!m || pos < 0 || static_cast<size_t>(pos) >= m->items.size()) return kNotFound;
  const sim::MenuItem& item = m->items[static_cast<size_t>(pos)];
  // A submenu item has no command to report, so it gives -1, the same as a missing position.
  return item.subMenu ? kNotFound : item.id;
}

int GetMenuString(HMENU menu, UINT idItem, LPSTR string, int maxCount, UINT flags) {
  if (!sim::ValidMenu(menu)) return 0;
  std::optional<sim::ItemPlace> place = RequireItem(menu, idItem, (flags & MF_BYPOSITION) != 0);
  if (!place || !IsStringItem(place->Item())) return 0;
  const std::string& text = place->Item().text;
  // With no buffer, the text length is returned so the caller can size one.
  if (!string || maxCount <= 0) return static_cast<int>(text.size());
  return static_cast<int>(sim::CopyTruncated(text, string, static_cast<size_t>(maxCount)));
}

UINT GetMenuState(HMENU menu, UINT id, UINT flags) {
  if (!sim::ValidMenu(menu)) return kNotFound;
  std::optional<sim::ItemPlace> place = RequireItem(menu, id, (flags & MF_BYPOSITION) != 0);
  if (!place) return kNotFound;
  const sim::MenuItem& item = place->Item();
  UINT state = item.state | (item.type & kTypeFlags);
  if (!item.subMenu) return state;
  // A submenu item tells how many items its submenu holds in the high byte.
  UINT count = static_cast<UINT>(std::max(GetMenuItemCount(item.subMenu), 0));
  // For example, a checked popup with 3 items gives MF_CHECKED | MF_POPUP = 0x18 in the low byte
  // plus 0x300. State bits above the low byte are dropped to make room for the count.
  return ((state | MF_POPUP) & 0xFF) | (count << 8);
}

HMENU GetSubMenu(HMENU menu, int pos) {
  sim::Menu* m = sim::ValidMenu(menu);
  if (!m || pos < 0 || static_cast<size_t>(pos) >= m->items.size()) return nullptr;
  // Returns null for a plain item as well as for a bad position, and a bad position sets no last
  // error.
  return m->items[static_cast<size_t>(pos)].subMenu;
}

BOOL EnableMenuItem(HMENU menu, UINT idEnableItem, UINT enable) {
  // Failure returns -1, not FALSE, so a previous state of 0 (enabled) stays distinct.
  if (!sim::ValidMenu(menu)) return -1;
  std::optional<sim::ItemPlace> place = RequireItem(menu, idEnableItem, (enable & MF_BYPOSITION) != 0);
  if (!place) return -1;
  sim::MenuItem& item = place->Item();
  UINT previous = item.state & kEnableFlags;
  // Only MF_GRAYED and MF_DISABLED are replaced. Other bits in enable, such as MF_BYPOSITION, do
  // not reach the state.
  item.state = (item.state & ~kEnableFlags) | (enable & kEnableFlags);
  return static_cast<BOOL>(previous);
}

DWORD CheckMenuItem(HMENU menu, UINT idCheckItem, UINT check) {
  if (!sim::ValidMenu(menu)) return static_cast<DWORD>(-1);
  std::optional<sim::ItemPlace> place = RequireItem(menu, idCheckItem, (check & MF_BYPOSITION) != 0);
  if (!place) return static_cast<DWORD>(-1);
  sim::MenuItem& item = place->Item();
  DWORD previous = item.state & MF_CHECKED;
  // Returns the previous MF_CHECKED bit, either MF_CHECKED or 0; other bits of check are ignored.
  item.state = (item.state & ~static_cast<UINT>(MF_CHECKED)) | (check & MF_CHECKED);
  return previous;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
  // Only a string item's "name" is text; others carry a handle or a value there.
  const bool text = (flags & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR)) == 0;
  // The narrowed temporary lasts to the end of the full expression, so it stays alive while
  // AppendMenu runs.
  return AppendMenu(menu, flags, idNewItem,
                    text ? sim::NarrowArgument(newItem).get() : reinterpret_cast<LPCSTR>(newItem));
}

int GetMenuStringW(HMENU menu, UINT idItem, LPWSTR string, int maxCount, UINT flags) {
  // Asks for the narrow length first, then fetches into a buffer one larger and resizes to the
  // count actually copied, so the conversion sees exactly the text.
  const int length = GetMenuString(menu, idItem, nullptr, 0, flags);
  if (length <= 0) return 0;
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetMenuString(menu, idItem, text.data(), length + 1, flags)));
  const std::u16string wide = sim::WideOf(text);
  // The count returned is in UTF-16 units, which can differ from the narrow length.
  if (!string || maxCount <= 0) return static_cast<int>(wide.size());
  return static_cast<int>(sim::CopyTruncated(wide, string, static_cast<std::size_t>(maxCount)));
}
