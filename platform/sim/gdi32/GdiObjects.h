// Internal state of the simulated drawing objects and device contexts, shared
// by the files that implement them and the controls that paint. Nothing above
// the platform layer includes this.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Win32.h"
#include "platform/sim/core/HandleTable.h"

namespace sim {

enum class GdiKind { Pen, Brush, Font, Palette };

struct GdiObject {
  GdiKind kind = GdiKind::Brush;
  bool permanent = false;  // stock objects and system colour brushes: the system's own
  LOGFONT font{};
  LOGBRUSH brush{};
};

struct DeviceContext {
  HWND window = nullptr;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF backgroundColor = RGB(255, 255, 255);
  int backgroundMode = OPAQUE;
  HGDIOBJ font = nullptr;
  HGDIOBJ brush = nullptr;
  HGDIOBJ pen = nullptr;
  // Focus rectangles drawn and not drawn over again: DrawFocusRect inverts,
  // so a second call on the same rectangle takes it away.
  std::vector<RECT> focusRects;
};

// Every drawing object and open device context. Objects a program creates go
// with a desktop reset; the system's own objects stay, as on Windows, so a
// handle to a stock font never goes stale.
class GdiTable {
 public:
  static GdiTable& Get();

  HGDIOBJ Add(const GdiObject& object);
  void Remove(HGDIOBJ handle);
  GdiObject* Find(HGDIOBJ handle);
  bool SelectedAnywhere(HGDIOBJ handle) const;
  HGDIOBJ Stock(int index) const;

  HDC OpenDC(HWND window);
  void CloseDC(HDC hdc);
  DeviceContext* FindDC(HDC hdc);

  size_t CreatedObjectCount() const;
  size_t OpenDCCount() const { return dcs_.Size(); }

 private:
  GdiTable();
  void ForgetProgramObjects();

  // Apart from window and menu handles. Contexts draw theirs from the objects'
  // sequence, so no HDC equals an HGDIOBJ.
  HandleTable<GdiObject, HGDIOBJ> objects_{0x50000000};
  HandleTable<DeviceContext, HDC> dcs_{0};
  std::array<HGDIOBJ, DC_PEN + 1> stock_{};
};

// What DefWindowProc answers to WM_CTLCOLOR*: the system colours for that kind
// of control set on the context, and the matching system brush.
HBRUSH DefaultControlColors(UINT msg, HDC hdc);

// Text measured in a font (GdiText.cpp): the width of a line, and the
// height of the font's cell (one line).
LONG TextWidth(const LOGFONT& font, std::string_view text);
LONG LineHeight(const LOGFONT& font);
// The font selected into a context, the system font when none is.
LOGFONT SelectedFont(HDC hdc);

}  // namespace sim
