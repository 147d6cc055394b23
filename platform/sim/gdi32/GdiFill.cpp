// Filling rectangles. Nothing is drawn; the call checks its arguments and
// answers as Windows does.
#include "platform/sim/gdi32/GdiObjects.h"

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  sim::GdiTable& table = sim::GdiTable::Get();
  if (!table.FindDC(hdc) || !rect) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // A window class's background may be a system colour index plus one.
  const auto value = reinterpret_cast<ULONG_PTR>(brush);
  if (value >= 1 && value <= COLOR_MENUBAR + 1) return 1;
  const sim::GdiObject* object = table.Find(brush);
  if (!object || object->kind != sim::GdiKind::Brush) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return 1;
}
