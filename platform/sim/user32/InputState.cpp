// Cursor position and key state as programs read them.
#include "platform/sim/user32/InputSystem.h"

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = sim::TheDesktop().cursor;
  return TRUE;
}

// Moving the cursor is a mouse move like the hand's: the window under it hears of it.
BOOL SetCursorPos(int x, int y) {
  sim::InputSystem::Instance().MoveCursor(POINT{x, y});
  return TRUE;
}

SHORT GetKeyState(int vk) { return sim::InputSystem::Instance().KeyState(vk); }

SHORT GetAsyncKeyState(int vk) { return sim::InputSystem::Instance().AsyncKeyState(vk); }
