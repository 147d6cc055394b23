/// @file
/// TPopupMenu and TMenuItem: a popup menu of captioned items ("&" marks the
/// access letter, "-" makes a separator) whose OnClick fires when the user
/// chooses them. An open menu's choice comes back as WM_COMMAND to a utility
/// window of the menu, which finds the item; a failure in its OnClick goes to
/// the application's exception handler.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Win32.h"
#include "platform/forms/Component.h"
#include "platform/forms/Events.h"
#include "platform/forms/Message.h"
#include "platform/forms/UtilityWindow.h"

namespace appbar::forms {

class TPopupMenu;

/// An item of a popup menu, or a submenu holding items; owned (and freed) by its owner, not by the
/// item or menu holding it.
class TMenuItem : public TComponent {
 public:
  /// An item without a caption, enabled, visible and unchecked, held by nothing.
  explicit TMenuItem(TComponent* owner);
  /// Leaves the item that holds it; the items it holds are left without one.
  ~TMenuItem() override;

  /// The class name layouts know the component by.
  std::string_view ClassName() const override { return "TMenuItem"; }
  /// The published properties of TComponent, and Caption, Checked, Enabled, Visible and OnClick.
  static const PropertyTable& Properties();
  /// The table of the object's actual class.
  const PropertyTable& PublishedProperties() const override { return Properties(); }

  /// The caption; "&" marks the access letter.
  ///@{
  const std::string& Caption() const noexcept { return FCaption; }
  void SetCaption(std::string_view value);
  ///@}
  /// Whether the item shows a check mark; false at first.
  ///@{
  bool Checked() const noexcept { return FChecked; }
  void SetChecked(bool value);
  ///@}
  /// Whether the user may choose the item; true at first.
  ///@{
  bool Enabled() const noexcept { return FEnabled; }
  void SetEnabled(bool value);
  ///@}
  /// An invisible item is left out of the menu.
  ///@{
  bool Visible() const noexcept { return FVisible; }
  void SetVisible(bool value);
  ///@}
  /// A caption of "-" makes the item a separator line.
  bool IsLine() const noexcept { return FCaption == "-"; }

  /// Fired when the user chooses the item, or by Click, with the item as sender.
  TNotifyEvent OnClick;

  /// The items under this one; with any, it opens a submenu.
  int Count() const noexcept { return static_cast<int>(FItems.size()); }
  /// An item under this one, in the order added; EListError outside 0 to Count() - 1.
  TMenuItem* Items(int index) const;
  /// Takes item from the item that held it; refuses this item and any that holds it.
  void Add(TMenuItem* item);
  /// Takes item out of this one's items; an item it does not hold is ignored.
  void Remove(TMenuItem* item);
  /// The item that holds this one, or null.
  TMenuItem* Parent() const noexcept { return FParent; }
  /// The menu whose items this item is among, or null.
  TPopupMenu* Menu() const noexcept;

  /// Fires OnClick, as choosing the item does.
  virtual void Click();

  /// The menu, for an item directly in a menu; else the item that holds it.
  TComponent* GetParentComponent() const override;
  /// A layout places an item in a menu or in another item.
  void SetParentComponent(TComponent* parent) override;

 private:
  friend class TPopupMenu;

  // The menu's platform handle no longer shows the items as they are.
  void Changed();
  TMenuItem* FindCommand(UINT command);

  std::string FCaption;
  bool FChecked = false;
  bool FEnabled = true;
  bool FVisible = true;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  TPopupMenu* FMenu = nullptr;  // on the root item of a menu only
  UINT FCommand = 0;            // the id it had when the menu was last built
};

/// A popup menu, which opens at a screen point; owned (and freed) by its owner.
class TPopupMenu : public TComponent {
 public:
  /// An empty menu.
  explicit TPopupMenu(TComponent* owner);
  /// The items it holds are left without a menu.
  ~TPopupMenu() override;

  /// The class name layouts know the component by.
  std::string_view ClassName() const override { return "TPopupMenu"; }

  /// The root item, whose items are the menu's.
  TMenuItem& Items() const noexcept { return *FItems; }

  /// Opens the menu with its top left corner at a screen point. Where the
  /// platform's menu loop returns at once, the choice arrives later as a message.
  void Popup(int x, int y);
  /// The platform menu for the items as they are now.
  HMENU Handle();
  /// Fires OnClick of the item the menu built with that command id; false
  /// when no item has it (any more).
  bool DispatchCommand(UINT command);

 private:
  friend class TMenuItem;

  struct MenuDeleter {
    void operator()(HMENU menu) const noexcept { DestroyMenu(menu); }
  };
  using MenuHandle = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDeleter>;

  HMENU Build(const TMenuItem& parent, UINT& nextCommand);
  void WndProc(TMessage& message);

  std::unique_ptr<TMenuItem> FItems;
  MenuHandle FHandle;
  bool FStale = true;
  TUtilityWindow FWindow;
};

}  // namespace appbar::forms
