/*
 * Keeps a tree of menu items and builds a native popup menu from it when needed. Each TMenuItem
 * holds its child items and a pointer back to its parent. A TPopupMenu holds a root item created
 * without owner, whose FMenu points back to the menu, so any item reaches its menu by walking up.
 * Changing an item or the tree marks the menu stale, and Handle rebuilds the native menu then,
 * giving leaf items command ids from 1. A chosen command arrives as WM_COMMAND at the menu's own
 * window, is matched to its item by id and runs that item's OnClick.
 */
#include "platform/forms/Menus.h"

#include <algorithm>

#include "platform/forms/Application.h"
#include "platform/forms/Exceptions.h"
#include "platform/forms/List.h"
#include "platform/forms/PropertyTable.h"
#include "platform/forms/Utf16.h"

namespace appbar::forms {

// ---- TMenuItem -------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

// Unlinks both ways: the parent drops this item, and the children lose their parent but are not
// freed here.
TMenuItem::~TMenuItem() {
  if (FParent != nullptr) FParent->Remove(this);
  for (TMenuItem* item : FItems) item->FParent = nullptr;
  FItems.clear();
}

const PropertyTable& TMenuItem::Properties() {
  static const PropertyTable table{TComponent::Properties(),
                                   {
                                       Property::String("Caption", "", &TMenuItem::Caption, &TMenuItem::SetCaption),
                                       Property::Boolean("Checked", false, &TMenuItem::Checked, &TMenuItem::SetChecked),
                                       Property::Boolean("Enabled", true, &TMenuItem::Enabled, &TMenuItem::SetEnabled),
                                       Property::Boolean("Visible", true, &TMenuItem::Visible, &TMenuItem::SetVisible),
                                       Property::Event("OnClick", &TMenuItem::OnClick),
                                   }};
  return table;
}

void TMenuItem::SetCaption(std::string_view value) {
  // Each setter returns early on an unchanged value, so the menu is not marked stale for nothing.
  if (value == FCaption) return;
  FCaption = value;
  Changed();
}

void TMenuItem::SetChecked(bool value) {
  if (value == FChecked) return;
  FChecked = value;
  Changed();
}

void TMenuItem::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  Changed();
}

void TMenuItem::SetVisible(bool value) {
  if (value == FVisible) return;
  FVisible = value;
  Changed();
}

TMenuItem* TMenuItem::Items(int index) const {
  CheckListIndex(index, Count());
  return FItems[static_cast<size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) {
  // Adding null or an item already here does nothing. Walking up from this item rejects placing an
  // item inside itself or inside one of its own descendants, e.g. adding A to its grandchild.
  if (item == nullptr || item->FParent == this) return;
  for (const TMenuItem* holder = this; holder != nullptr; holder = holder->FParent) {
    if (holder == item) throw EComponentError("menu item %s cannot hold itself", {item->Name()});
  }
  // A moved item leaves its old parent first, so it is never in two lists.
  if (item->FParent != nullptr) item->FParent->Remove(item);
  FItems.push_back(item);
  item->FParent = this;
  Changed();
}

void TMenuItem::Remove(TMenuItem* item) {
  const auto found = std::find(FItems.begin(), FItems.end(), item);
  if (found == FItems.end()) return;
  FItems.erase(found);
  item->FParent = nullptr;
  Changed();
}

// Only the root item of a TPopupMenu has FMenu set, so an item in a tree not attached to a menu
// gets null.
TPopupMenu* TMenuItem::Menu() const noexcept {
  const TMenuItem* root = this;
  while (root->FParent != nullptr) root = root->FParent;
  return root->FMenu;
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

TComponent* TMenuItem::GetParentComponent() const {
  // Items directly under a menu's root item report the menu itself as their parent component, so a
  // layout places them inside the menu's object.
  if (FParent != nullptr && FParent->FMenu != nullptr) return FParent->FMenu;
  return FParent;
}

void TMenuItem::SetParentComponent(TComponent* parent) {
  if (auto* menu = dynamic_cast<TPopupMenu*>(parent)) {
    menu->Items().Add(this);
  } else if (auto* item = dynamic_cast<TMenuItem*>(parent)) {
    item->Add(this);
  } else if (parent != nullptr) {
    throw EComponentError("menu item %s can only be placed in a menu or another menu item", {Name()});
  } else if (FParent != nullptr) {
    FParent->Remove(this);
  }
}

void TMenuItem::Changed() {
  if (TPopupMenu* menu = Menu()) menu->FStale = true;
}

// Depth-first. Only leaf items can match, since an item holding a submenu is given no command id.
TMenuItem* TMenuItem::FindCommand(UINT command) {
  for (TMenuItem* item : FItems) {
    if (item->FCommand == command && item->FItems.empty()) return item;
    if (TMenuItem* found = item->FindCommand(command)) return found;
  }
  return nullptr;
}

// ---- TPopupMenu ------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* owner)
    : TComponent(owner),
      FItems(std::make_unique<TMenuItem>(nullptr)),
      FWindow([this](TMessage& message) { WndProc(message); }) {
  // Lets Menu() and Changed() on any item below reach this menu.
  FItems->FMenu = this;
}

TPopupMenu::~TPopupMenu() {
  // The items belong to their owner and outlive the menu: detach them.
  for (TMenuItem* item : FItems->FItems) item->FParent = nullptr;
  FItems->FItems.clear();
}

HMENU TPopupMenu::Handle() {
  // Rebuilt when stale or never built. The old native menu is released first and command ids
  // restart at 1, so an id is valid only against the latest build.
  if (FStale || !FHandle) {
    FHandle.reset();
    UINT nextCommand = 1;
    FHandle.reset(Build(*FItems, nextCommand));
    FStale = false;
  }
  return FHandle.get();
}

HMENU TPopupMenu::Build(const TMenuItem& parent, UINT& nextCommand) {
  MenuHandle menu(CreatePopupMenu());
  if (!menu) throw EOutOfResources("Cannot create a menu");
  for (TMenuItem* item : parent.FItems) {
    // Reset first, so hidden items, separators and items holding a submenu keep command 0, which
    // DispatchCommand ignores.
    item->FCommand = 0;
    if (!item->Visible()) continue;
    if (item->IsLine()) {
      AppendMenu(menu.get(), MF_SEPARATOR, 0, nullptr);
      continue;
    }
    UINT flags = MF_STRING | (item->Enabled() ? MF_ENABLED : MF_GRAYED) | (item->Checked() ? MF_CHECKED : 0);
    UINT_PTR id = 0;
    if (item->Count() > 0) {
      flags |= MF_POPUP;
      // Appended, the submenu belongs to this menu and goes with it.
      id = reinterpret_cast<UINT_PTR>(Build(*item, nextCommand));
    } else {
      // Example: two leaf items followed by a submenu with one leaf get ids 1, 2 and 3, in the
      // order they are built.
      item->FCommand = nextCommand++;
      id = item->FCommand;
    }
    if (!AppendMenuW(menu.get(), flags, id, ToUtf16Replacing(item->Caption()).c_str())) {
      // A submenu that could not be appended belongs to no menu, so it is destroyed here.
      if (flags & MF_POPUP) DestroyMenu(reinterpret_cast<HMENU>(id));
      throw EOutOfResources("Cannot add the menu item %s", {item->Name()});
    }
  }
  return menu.release();
}

void TPopupMenu::Popup(int x, int y) {
  // The chosen command is sent to FWindow, whose WndProc dispatches it.
  TrackPopupMenu(Handle(), TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, FWindow.Handle(), nullptr);
}

bool TPopupMenu::DispatchCommand(UINT command) {
  if (command == 0) return false;
  TMenuItem* item = FItems->FindCommand(command);
  if (item == nullptr) return false;
  try {
    item->Click();
  } catch (...) {
    // A handler's exception goes to ApplicationHandleException instead of leaving the window
    // procedure.
    ApplicationHandleException(item);
  }
  return true;
}

void TPopupMenu::WndProc(TMessage& message) {
  try {
    // A menu's choice: notification code 0, the item's id in the low word.
    if (message.Msg == WM_COMMAND && HIWORD(message.WParam) == 0 && message.LParam == 0 &&
        DispatchCommand(LOWORD(message.WParam))) {
      return;
    }
    // Other messages, and commands that match no item, get default processing.
    message.Result = DefWindowProcW(FWindow.Handle(), message.Msg, message.WParam, message.LParam);
  } catch (...) {
    ApplicationHandleException(this);
  }
}

}  // namespace appbar::forms
