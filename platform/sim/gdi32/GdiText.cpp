// Measuring text. Glyph advances are those of a proportional sans-serif face
// in thousandths of the character height; each face scales them by its own
// width, and every advance is rounded to whole pixels at the font's height,
// as a rasterised font's are. So a text measured at one height or in one
// face is not simply a multiple of the same text in another.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/sim/core/AsciiCase.h"
#include "platform/sim/gdi32/GdiObjects.h"

namespace sim {

namespace {

// Advances of the printable ASCII characters, ' ' through '~'.
constexpr std::array<short, 95> kAdvance{
    278, 278, 355, 556, 556, 889, 667,  191, 333, 333, 389, 584, 278, 333, 278, 278,  // ' ' .. '/'
    556, 556, 556, 556, 556, 556, 556,  556, 556, 556,                                // '0' .. '9'
    278, 278, 584, 584, 584, 556, 1015,                                               // ':' .. '@'
    667, 667, 722, 722, 667, 611, 778,  722, 278, 500, 667, 556, 833,                 // 'A' .. 'M'
    722, 778, 667, 778, 722, 667, 611,  722, 667, 944, 667, 667, 611,                 // 'N' .. 'Z'
    278, 278, 278, 469, 556, 333,                                                     // '[' .. '`'
    556, 556, 500, 556, 556, 278, 556,  556, 222, 222, 500, 222, 833,                 // 'a' .. 'm'
    556, 556, 556, 556, 333, 500, 278,  556, 500, 722, 500, 500, 500,                 // 'n' .. 'z'
    334, 260, 334, 584};                                                              // '{' .. '~'
constexpr short kOtherAdvance = 556;                                                  // characters beyond ASCII

struct Face {
  std::string_view name;
  int widthPercent;
};
// The faces the system has; any other is replaced by the first.
constexpr Face kFaces[] = {
    {"Tahoma", 100}, {"MS Sans Serif", 95}, {"MS Shell Dlg", 95}, {"Microsoft Sans Serif", 97},
    {"Arial", 100},  {"Segoe UI", 104},     {"System", 112},      {"Courier New", 120},
};

int WidthPercent(const LOGFONT& font) {
  const std::string_view name = font.lfFaceName;
  for (const Face& face : kFaces)
    if (EqualsIgnoringCase(face.name, name)) return face.widthPercent;
  return kFaces[0].widthPercent;
}

// The character height: a negative lfHeight gives it, a positive one is the
// whole cell, of which the characters take five sixths.
double EmHeight(const LOGFONT& font) {
  if (font.lfHeight < 0) return -font.lfHeight;
  if (font.lfHeight > 0) return font.lfHeight * 5.0 / 6.0;
  return 11;  // the system's default height
}

}  // namespace

LONG TextWidth(const LOGFONT& font, std::string_view text) {
  const double scale = EmHeight(font) * WidthPercent(font) / 100.0 / 1000.0 * (font.lfWeight >= FW_BOLD ? 1.08 : 1.0);
  LONG width = 0;
  for (char c : text) {
    const auto code = static_cast<unsigned char>(c);
    const short advance = code >= ' ' && code <= '~' ? kAdvance[code - ' '] : kOtherAdvance;
    width += std::lround(advance * scale);
  }
  return width;
}

LONG LineHeight(const LOGFONT& font) {
  if (font.lfHeight > 0) return font.lfHeight;
  return std::lround(EmHeight(font) * 6.0 / 5.0);
}

LOGFONT SelectedFont(HDC hdc) {
  GdiTable& table = GdiTable::Get();
  DeviceContext* dc = table.FindDC(hdc);
  GdiObject* font = dc ? table.Find(dc->font) : nullptr;
  if (font && font->kind == GdiKind::Font) return font->font;
  return table.Find(table.Stock(SYSTEM_FONT))->font;
}

}  // namespace sim

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, SIZE* size) {
  if (!sim::GdiTable::Get().FindDC(hdc) || !size || count < 0 || (count > 0 && !text)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const LOGFONT font = sim::SelectedFont(hdc);
  size->cx = sim::TextWidth(font, std::string_view(text ? text : "", static_cast<size_t>(count)));
  size->cy = sim::LineHeight(font);
  return TRUE;
}
