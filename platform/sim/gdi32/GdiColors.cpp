// System colours (the classic scheme), their brushes, and the default colours
// DefWindowProc gives a control that asks its parent.
#include <array>

#include "platform/sim/gdi32/GdiObjects.h"

namespace sim {

namespace {

constexpr int kColorCount = COLOR_MENUBAR + 1;
constexpr int kUnusedIndex = 25;  // no colour was ever assigned this index

constexpr std::array<COLORREF, kColorCount> kClassicColors = {
    RGB(212, 208, 200),  // COLOR_SCROLLBAR
    RGB(58, 110, 165),   // COLOR_BACKGROUND
    RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(212, 208, 200),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
    RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(10, 36, 106),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // COLOR_3DDKSHADOW
    RGB(212, 208, 200),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(0, 0, 0),        // unused
    RGB(0, 0, 128),      // COLOR_HOTLIGHT
    RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(10, 36, 106),    // COLOR_MENUHILIGHT
    RGB(212, 208, 200),  // COLOR_MENUBAR
};

bool IsColorIndex(int index) { return index >= 0 && index < kColorCount && index != kUnusedIndex; }

}  // namespace

HBRUSH DefaultControlColors(UINT msg, HDC hdc) {
  int text = COLOR_WINDOWTEXT;
  int background = COLOR_3DFACE;
  switch (msg) {
    case WM_CTLCOLORBTN: text = COLOR_BTNTEXT; break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG: break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX: background = COLOR_WINDOW; break;
    case WM_CTLCOLORSCROLLBAR: background = COLOR_SCROLLBAR; break;
    default: return nullptr;
  }
  SetTextColor(hdc, GetSysColor(text));
  SetBkColor(hdc, GetSysColor(background));
  return GetSysColorBrush(background);
}

}  // namespace sim

DWORD GetSysColor(int index) { return sim::IsColorIndex(index) ? sim::kClassicColors[static_cast<size_t>(index)] : 0; }

HBRUSH GetSysColorBrush(int index) {
  if (!sim::IsColorIndex(index)) return nullptr;
  // Made on first use and kept for good: the system owns them.
  static std::array<HBRUSH, sim::kColorCount> brushes{};
  HBRUSH& brush = brushes[static_cast<size_t>(index)];
  if (!brush) {
    sim::GdiObject o;
    o.kind = sim::GdiKind::Brush;
    o.permanent = true;
    o.brush = LOGBRUSH{BS_SOLID, GetSysColor(index), 0};
    brush = static_cast<HBRUSH>(sim::GdiTable::Get().Add(o));
  }
  return brush;
}
