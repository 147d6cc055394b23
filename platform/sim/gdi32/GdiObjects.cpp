// Fonts, brushes, pens and the stock objects: created, looked up and deleted
// with the results Windows gives.
#include "platform/sim/gdi32/GdiObjects.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/sim/core/Desktop.h"
#include "platform/sim/core/TextEncoding.h"

namespace sim {

namespace {

// The name field is zeroed by the value-initialisation, and strncpy copies at most LF_FACESIZE - 1
// bytes, so even an over-long face leaves the last byte as the terminator.
LOGFONT MakeFont(LONG height, LONG weight, BYTE charSet, BYTE pitchAndFamily, const char* face) {
  LOGFONT f{};
  f.lfHeight = height;
  f.lfWeight = weight;
  f.lfCharSet = charSet;
  f.lfPitchAndFamily = pitchAndFamily;
  std::strncpy(f.lfFaceName, face, LF_FACESIZE - 1);
  return f;
}

GdiObject StockBrush(UINT style, COLORREF color) {
  GdiObject o;
  o.kind = GdiKind::Brush;
  o.permanent = true;
  o.brush = LOGBRUSH{style, color, 0};
  return o;
}

// Pens and palettes carry no description beyond their kind and permanence, so the stock pens
// differ only by handle.
GdiObject StockOf(GdiKind kind) {
  GdiObject o;
  o.kind = kind;
  o.permanent = true;
  return o;
}

GdiObject StockFont(const LOGFONT& font) {
  GdiObject o = StockOf(GdiKind::Font);
  o.font = font;
  return o;
}

}  // namespace

// The table is a function-local static, built on the first GDI call. Its constructor registers
// listeners with TheDesktop, so that desktop is reached from here.
GdiTable& GdiTable::Get() {
  static GdiTable table;
  return table;
}

// stock_ is indexed by the GetStockObject index. Any index not assigned below stays null, and
// Stock then answers null for it.
GdiTable::GdiTable() {
  // The stock set of a classic desktop at 96 pixels per inch.
  stock_[WHITE_BRUSH] = Add(StockBrush(BS_SOLID, RGB(255, 255, 255)));
  stock_[LTGRAY_BRUSH] = Add(StockBrush(BS_SOLID, RGB(192, 192, 192)));
  stock_[GRAY_BRUSH] = Add(StockBrush(BS_SOLID, RGB(128, 128, 128)));
  stock_[DKGRAY_BRUSH] = Add(StockBrush(BS_SOLID, RGB(64, 64, 64)));
  stock_[BLACK_BRUSH] = Add(StockBrush(BS_SOLID, RGB(0, 0, 0)));
  stock_[NULL_BRUSH] = Add(StockBrush(BS_NULL, 0));
  stock_[WHITE_PEN] = Add(StockOf(GdiKind::Pen));
  stock_[BLACK_PEN] = Add(StockOf(GdiKind::Pen));
  stock_[NULL_PEN] = Add(StockOf(GdiKind::Pen));
  stock_[OEM_FIXED_FONT] = Add(StockFont(MakeFont(12, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN, "Terminal")));
  stock_[ANSI_FIXED_FONT] = Add(StockFont(MakeFont(12, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier")));
  stock_[ANSI_VAR_FONT] =
      Add(StockFont(MakeFont(12, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif")));
  stock_[SYSTEM_FONT] = Add(StockFont(MakeFont(16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System")));
  stock_[DEVICE_DEFAULT_FONT] =
      Add(StockFont(MakeFont(16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System")));
  stock_[DEFAULT_PALETTE] = Add(StockOf(GdiKind::Palette));
  stock_[SYSTEM_FIXED_FONT] =
      Add(StockFont(MakeFont(15, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Fixedsys")));
  stock_[DEFAULT_GUI_FONT] =
      Add(StockFont(MakeFont(-11, FW_NORMAL, DEFAULT_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg")));
  stock_[DC_BRUSH] = Add(StockBrush(BS_SOLID, RGB(255, 255, 255)));
  stock_[DC_PEN] = Add(StockOf(GdiKind::Pen));

  Desktop& d = TheDesktop();
  // After a reset only permanent objects remain and every open context is dropped. Stock handles
  // and system colour brushes taken before the reset keep working.
  d.resetListeners.push_back([this] { ForgetProgramObjects(); });
  // A window's painting ends with it, whether or not EndPaint was called.
  d.destroyedListeners.push_back(
      [this](HWND hwnd) { dcs_.EraseIf([&](const DeviceContext& dc) { return dc.window == hwnd; }); });
}

// Handles are never reused, not even across resets, so a stale handle stays invalid.
HGDIOBJ GdiTable::Add(const GdiObject& object) { return objects_.Add(object); }

void GdiTable::Remove(HGDIOBJ handle) { objects_.Erase(handle); }

GdiObject* GdiTable::Find(HGDIOBJ handle) { return objects_.Find(handle); }

// Scans every open context's font, brush and pen. DeleteObject uses this to refuse to delete an
// object that is still selected somewhere.
bool GdiTable::SelectedAnywhere(HGDIOBJ handle) const {
  return std::any_of(dcs_.begin(), dcs_.end(), [&](const auto& entry) {
    const DeviceContext& dc = entry.second;
    return dc.font == handle || dc.brush == handle || dc.pen == handle;
  });
}

// The range check lets GetStockObject take any int; a negative or too-large index gives null
// rather than reading outside the array.
HGDIOBJ GdiTable::Stock(int index) const {
  if (index < 0 || index >= static_cast<int>(stock_.size())) return nullptr;
  return stock_[static_cast<size_t>(index)];
}

// Counts only objects a program created. Stock objects and system colour brushes are permanent and
// left out, so a test can see fonts or brushes that were never deleted.
size_t GdiTable::CreatedObjectCount() const {
  return static_cast<size_t>(
      std::count_if(objects_.begin(), objects_.end(), [](const auto& entry) { return !entry.second.permanent; }));
}

void GdiTable::ForgetProgramObjects() {
  objects_.EraseIf([](const GdiObject& o) { return !o.permanent; });
  dcs_.Clear();
}

}  // namespace sim

HGDIOBJ GetStockObject(int index) { return sim::GdiTable::Get().Stock(index); }

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (!font) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  sim::GdiObject o;
  o.kind = sim::GdiKind::Font;
  o.font = *font;
  // The caller's face name need not be terminated within the field.
  o.font.lfFaceName[LF_FACESIZE - 1] = '\0';
  return static_cast<HFONT>(sim::GdiTable::Get().Add(o));
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (!font) return CreateFontIndirect(nullptr);
  LOGFONT narrow{font->lfHeight,         font->lfWidth,
                 font->lfEscapement,     font->lfOrientation,
                 font->lfWeight,         font->lfItalic,
                 font->lfUnderline,      font->lfStrikeOut,
                 font->lfCharSet,        font->lfOutPrecision,
                 font->lfClipPrecision,  font->lfQuality,
                 font->lfPitchAndFamily, {}};
  // The wide face name ends at its first null, or after LF_FACESIZE characters if it has none.
  const std::u16string_view wideFace(
      font->lfFaceName, std::find(font->lfFaceName, font->lfFaceName + LF_FACESIZE, u'\0') - font->lfFaceName);
  // A face that fails to convert becomes empty, and the text measurer then uses its first face for
  // it.
  const std::string face = sim::Utf8FromUtf16(wideFace).value_or(std::string());
  // The name is cut to 31 bytes, then backed off over UTF-8 continuation bytes so no character is
  // split. For example, if byte 31 is a continuation byte and byte 30 starts that character, n
  // stops at 30 and bytes 0 to 29 are copied; the zeroed field terminates the name.
  std::size_t n = std::min<std::size_t>(face.size(), LF_FACESIZE - 1);
  while (n < face.size() && n > 0 && (static_cast<unsigned char>(face[n]) & 0xC0) == 0x80) --n;
  std::memcpy(narrow.lfFaceName, face.data(), n);
  return CreateFontIndirect(&narrow);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  sim::GdiObject o;
  o.kind = sim::GdiKind::Brush;
  o.brush = LOGBRUSH{BS_SOLID, color, 0};
  return static_cast<HBRUSH>(sim::GdiTable::Get().Add(o));
}

// An unknown handle fails without setting a last error. A selected program object fails and stays
// alive.
BOOL DeleteObject(HGDIOBJ object) {
  sim::GdiTable& table = sim::GdiTable::Get();
  sim::GdiObject* o = table.Find(object);
  if (!o) return FALSE;
  if (o->permanent) return TRUE;  // deleting a stock object is allowed and changes nothing
  if (table.SelectedAnywhere(object)) return FALSE;
  table.Remove(object);
  return TRUE;
}

// With a null buffer the full size is returned. Otherwise at most size bytes are copied; for
// example, size 10 on a font copies the first 10 bytes of its LOGFONT and returns 10.
int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
  sim::GdiObject* o = sim::GdiTable::Get().Find(object);
  if (!o || size < 0) return 0;
  const void* source = nullptr;
  int full = 0;
  switch (o->kind) {
    case sim::GdiKind::Font:
      source = &o->font;
      full = sizeof(LOGFONT);
      break;
    case sim::GdiKind::Brush:
      source = &o->brush;
      full = sizeof(LOGBRUSH);
      break;
    default: return 0;  // pens and palettes have no description here
  }
  if (!buffer) return full;
  int n = std::min(size, full);
  std::memcpy(buffer, source, static_cast<size_t>(n));
  return n;
}

// Contexts are checked first. Context and object handles come from one sequence, so a handle
// matches at most one of the two tables.
DWORD GetObjectType(HGDIOBJ object) {
  sim::GdiTable& table = sim::GdiTable::Get();
  if (table.FindDC(static_cast<HDC>(object))) return OBJ_DC;
  sim::GdiObject* o = table.Find(object);
  if (!o) return 0;
  switch (o->kind) {
    case sim::GdiKind::Pen: return OBJ_PEN;
    case sim::GdiKind::Brush: return OBJ_BRUSH;
    case sim::GdiKind::Font: return OBJ_FONT;
    case sim::GdiKind::Palette: return OBJ_PAL;
  }
  return 0;
}
