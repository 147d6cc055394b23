/*
 * Turns colours into RGB values and brushes: a colour whose top byte is all ones is a system
 * colour, looked up by its low byte, and TColorBrush keeps one brush for the last colour asked.
 */
#include "platform/forms/DrawingObjects.h"

namespace appbar::forms {

namespace {
bool IsSystemColor(TColor color) { return (static_cast<uint32_t>(color) & 0xFF000000u) == 0xFF000000u; }
int SystemColorIndex(TColor color) { return static_cast<int>(static_cast<uint32_t>(color) & 0xFFu); }
}  // namespace

COLORREF ColorToRGB(TColor color) {
  if (IsSystemColor(color)) return GetSysColor(SystemColorIndex(color));
  return static_cast<COLORREF>(color);
}

void GdiObjectDeleter::operator()(void* object) const noexcept { DeleteObject(static_cast<HGDIOBJ>(object)); }

HBRUSH TColorBrush::Handle(TColor color) {
  // Asking again for the same colour returns the kept brush without making another.
  if (color == FColor && (FSystemBrush || FMadeBrush)) return FSystemBrush ? FSystemBrush : FMadeBrush.get();
  FColor = color;
  FSystemBrush = nullptr;
  // Deletes the brush made for the previous colour; a system brush is only forgotten, not deleted.
  FMadeBrush.reset();
  if (IsSystemColor(color)) {
    FSystemBrush = GetSysColorBrush(SystemColorIndex(color));
    return FSystemBrush;
  }
  FMadeBrush.reset(CreateSolidBrush(ColorToRGB(color)));
  return FMadeBrush.get();
}

}  // namespace appbar::forms
