// Device contexts: what BeginPaint and the controls hand out. Each keeps its
// selected objects and colours so a test can read what a handler set.
#include "platform/sim/gdi32/GdiObjects.h"

#include <utility>

namespace sim {

// A new context starts with the stock system font, white brush and black pen selected, so
// SelectObject always has a previous object to hand back. Its handle is drawn from the objects'
// sequence, so it never equals an HGDIOBJ and GetObjectType can tell the two apart.
HDC GdiTable::OpenDC(HWND window) {
  DeviceContext dc;
  dc.window = window;
  dc.font = Stock(SYSTEM_FONT);
  dc.brush = Stock(WHITE_BRUSH);
  dc.pen = Stock(BLACK_PEN);
  return dcs_.Add(objects_.Sequence(), dc);
}

void GdiTable::CloseDC(HDC hdc) { dcs_.Erase(hdc); }

DeviceContext* GdiTable::FindDC(HDC hdc) { return dcs_.Find(hdc); }

}  // namespace sim

namespace {
// This is the shared lookup for the colour and mode calls. It sets ERROR_INVALID_HANDLE on a
// missing context and leaves each caller to return its own failure value.
sim::DeviceContext* ValidDC(HDC hdc) {
  sim::DeviceContext* dc = sim::GdiTable::Get().FindDC(hdc);
  if (!dc) SetLastError(ERROR_INVALID_HANDLE);
  return dc;
}
}  // namespace

// Returns the object of the same kind that was selected before. Only the handle is stored, so
// DeleteObject refuses to delete the new object while this or any other context still holds it.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  sim::DeviceContext* dc = sim::GdiTable::Get().FindDC(hdc);
  sim::GdiObject* o = sim::GdiTable::Get().Find(object);
  if (!dc || !o) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HGDIOBJ* slot = nullptr;
  switch (o->kind) {
    case sim::GdiKind::Font: slot = &dc->font; break;
    case sim::GdiKind::Brush: slot = &dc->brush; break;
    case sim::GdiKind::Pen: slot = &dc->pen; break;
    case sim::GdiKind::Palette:  // palettes go through SelectPalette
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
  return std::exchange(*slot, object);
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  sim::DeviceContext* dc = ValidDC(hdc);
  return dc ? std::exchange(dc->textColor, color) : CLR_INVALID;
}

COLORREF GetTextColor(HDC hdc) {
  sim::DeviceContext* dc = ValidDC(hdc);
  return dc ? dc->textColor : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  sim::DeviceContext* dc = ValidDC(hdc);
  return dc ? std::exchange(dc->backgroundColor, color) : CLR_INVALID;
}

COLORREF GetBkColor(HDC hdc) {
  sim::DeviceContext* dc = ValidDC(hdc);
  return dc ? dc->backgroundColor : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
  sim::DeviceContext* dc = ValidDC(hdc);
  if (!dc) return 0;
  // Only the two defined modes are accepted. Any other mode leaves the context unchanged and
  // returns 0, the same value a bad handle gives.
  if (mode != TRANSPARENT && mode != OPAQUE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return std::exchange(dc->backgroundMode, mode);
}

int GetBkMode(HDC hdc) {
  sim::DeviceContext* dc = ValidDC(hdc);
  return dc ? dc->backgroundMode : 0;
}
