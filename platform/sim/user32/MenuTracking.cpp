// Popup menus on screen: TrackPopupMenu opens one for an owner window with the
// messages Windows sends first; the menu then stays open as a state of the
// desktop until the driver chooses an item, input or the program dismisses it,
// or its owner goes away.
#include <cstdio>

#include "platform/sim/core/Desktop.h"
#include "platform/sim/user32/Menus.h"

namespace sim {

namespace {

bool StillOpen(HMENU menu) {
  const auto& open = MenuTable::Get().open;
  return open && open->menu == menu;
}

void Tell(HWND owner, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (IsWindow(owner)) SendMessage(owner, msg, wParam, lParam);
}

}  // namespace

void CloseOpenMenu(std::optional<ItemPlace> chosen) {
  MenuTable& table = MenuTable::Get();
  if (!table.open) return;
  OpenPopupMenu closing = *table.open;
  table.open.reset();  // closed from here on, so a handler below may open another
  if (closing.flags & TPM_NONOTIFY) return;
  HWND owner = closing.owner;
  if (chosen) {
    const MenuItem& item = chosen->Item();
    UINT id = item.id;
    Tell(owner, WM_MENUSELECT, MAKEWPARAM(id, item.state | MF_HILITE | MF_MOUSESELECT),
         reinterpret_cast<LPARAM>(chosen->menu));
    // Posted, not sent: the owner sees the command after the menu has closed.
    if (IsWindow(owner))
      PostMessage(owner, closing.windowMenu ? WM_SYSCOMMAND : WM_COMMAND, closing.windowMenu ? id : MAKEWPARAM(id, 0),
                  0);
  }
  for (auto sub = closing.submenus.rbegin(); sub != closing.submenus.rend(); ++sub)
    Tell(owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(*sub), 0);
  Tell(owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(closing.menu), 0);
  Tell(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);  // the menu has closed
  Tell(owner, WM_EXITMENULOOP, TRUE, 0);
}

}  // namespace sim

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND hwnd, LPTPMPARAMS /*params*/) {
  sim::MenuTable& table = sim::MenuTable::Get();
  if (!sim::ValidMenu(menu)) return FALSE;
  if (!sim::ValidWindow(hwnd)) return FALSE;
  if (flags & TPM_RETURNCMD) {
    std::fprintf(stderr,
                 "[simulated desktop] TrackPopupMenu with TPM_RETURNCMD cannot wait for a choice here; "
                 "handle the posted WM_COMMAND instead\n");
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  if (table.open) {
    SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
    return FALSE;
  }
  // The menu takes the mouse: whoever held the capture loses it.
  if (GetCapture()) ReleaseCapture();
  table.open = sim::OpenPopupMenu{menu, hwnd, POINT{x, y}, flags, {}};
  if (!(flags & TPM_NONOTIFY)) {
    SendMessage(hwnd, WM_ENTERMENULOOP, TRUE, 0);
    if (sim::StillOpen(menu)) sim::Tell(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    if (sim::StillOpen(menu)) sim::Tell(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
  }
  return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int /*reserved*/, HWND hwnd, const RECT* /*rect*/) {
  return TrackPopupMenuEx(menu, flags, x, y, hwnd, nullptr);
}

BOOL EndMenu() {
  sim::CloseOpenMenu(std::nullopt);
  return TRUE;
}
