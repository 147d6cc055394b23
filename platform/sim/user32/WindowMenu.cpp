// The window menu (system menu) of a window with WS_SYSMENU: made on first
// use, it goes with its window. Alt+Space opens it below the window's top left
// corner; its commands go to the window as WM_SYSCOMMAND.
#include <unordered_map>

#include "platform/sim/core/Desktop.h"
#include "platform/sim/user32/Menus.h"

namespace sim {

namespace {

class WindowMenus {
 public:
  static WindowMenus& Get() {
    static WindowMenus menus;
    return menus;
  }
  std::unordered_map<HWND, HMENU> byWindow;

 private:
  WindowMenus() {
    Desktop& d = TheDesktop();
    d.resetListeners.push_back([this] { byWindow.clear(); });
    d.destroyedListeners.push_back([this](HWND hwnd) {
      auto it = byWindow.find(hwnd);
      if (it == byWindow.end()) return;
      DestroyMenu(it->second);
      byWindow.erase(it);
    });
  }
};

struct Command {
  UINT id;
  const char* text;
};
constexpr Command kCommands[] = {
    {SC_RESTORE, "&Restore"},   {SC_MOVE, "&Move"}, {SC_SIZE, "&Size"},           {SC_MINIMIZE, "Mi&nimize"},
    {SC_MAXIMIZE, "Ma&ximize"}, {0, nullptr},       {SC_CLOSE, "&Close\tAlt+F4"},
};

// What the window's state and styles allow.
bool Allowed(UINT id, DWORD style) {
  const bool sized = (style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0;
  switch (id) {
    case SC_RESTORE: return sized;
    case SC_MOVE: return !(style & WS_MAXIMIZE);
    case SC_SIZE: return !sized && (style & WS_THICKFRAME);
    case SC_MINIMIZE: return (style & WS_MINIMIZEBOX) && !(style & WS_MINIMIZE);
    case SC_MAXIMIZE: return (style & WS_MAXIMIZEBOX) && !(style & WS_MAXIMIZE);
    default: return true;
  }
}

}  // namespace

void OpenWindowMenu(HWND hwnd) {
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  if (!menu) return;
  const auto style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
  for (const Command& command : kCommands)
    if (command.id)
      EnableMenuItem(menu, command.id, MF_BYCOMMAND | (Allowed(command.id, style) ? MF_ENABLED : MF_GRAYED));
  RECT window{};
  GetWindowRect(hwnd, &window);
  POINT client{0, 0};
  ClientToScreen(hwnd, &client);
  if (!TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, window.left, client.y, 0, hwnd, nullptr)) return;
  MenuTable& table = MenuTable::Get();
  if (table.open && table.open->menu == menu) table.open->windowMenu = true;
}

}  // namespace sim

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  sim::Window* w = sim::ValidWindow(hwnd);
  if (!w || !(w->style & WS_SYSMENU)) return nullptr;
  auto& menus = sim::WindowMenus::Get().byWindow;
  auto it = menus.find(hwnd);
  if (revert) {
    // Back to the system's own menu, which is no copy of the window's.
    if (it != menus.end()) {
      DestroyMenu(it->second);
      menus.erase(it);
    }
    return nullptr;
  }
  if (it != menus.end()) return it->second;
  HMENU menu = CreatePopupMenu();
  for (const sim::Command& command : sim::kCommands)
    AppendMenu(menu, command.id ? MF_STRING : MF_SEPARATOR, command.id, command.text);
  menus.emplace(hwnd, menu);
  return menu;
}
