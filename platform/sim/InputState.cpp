// Cursor position and key state as programs read them.
#include "platform/sim/Desktop.h"

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = sim::TheDesktop().cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  sim::Desktop& d = sim::TheDesktop();
  // The cursor cannot leave the screen.
  int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  d.cursor = POINT{x < 0 ? 0 : (x >= cx ? cx - 1 : x), y < 0 ? 0 : (y >= cy ? cy - 1 : y)};
  return TRUE;
}

SHORT GetKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  return sim::TheDesktop().keyDown[static_cast<size_t>(vk)] ? static_cast<SHORT>(0x8000) : 0;
}

SHORT GetAsyncKeyState(int vk) { return GetKeyState(vk); }
