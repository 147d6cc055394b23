// What the system's controls share: their state, notifications to the parent,
// font and text messages, and painting with the parent's colours.
#include <unordered_map>

#include "platform/sim/user32/Controls.h"
#include "platform/sim/core/Desktop.h"
#include "platform/sim/gdi32/GdiObjects.h"

namespace sim {

namespace {

// One table of control state, made on first use. Its constructor hooks the desktop, so a reset
// clears every entry and a destroyed window loses its own.
class ControlStates {
 public:
  static ControlStates& Get() {
    static ControlStates states;
    return states;
  }
  std::unordered_map<HWND, ControlState> byWindow;

 private:
  ControlStates() {
    Desktop& d = TheDesktop();
    d.resetListeners.push_back([this] { byWindow.clear(); });
    d.destroyedListeners.push_back([this](HWND hwnd) { byWindow.erase(hwnd); });
  }
};

}  // namespace

// try_emplace makes an entry only for a new window, so the first caller fixes the kind. A later
// caller passing another kind gets the existing state unchanged.
ControlState& ControlStateOf(HWND control, ControlKind kind) {
  auto [it, made] = ControlStates::Get().byWindow.try_emplace(control);
  if (made) it->second.kind = kind;
  return it->second;
}

ControlState* FindControlState(HWND control) {
  auto& states = ControlStates::Get().byWindow;
  auto it = states.find(control);
  return it == states.end() ? nullptr : &it->second;
}

// A control without a parent notifies no one. The id is cut to 16 bits to fit the low word of
// wParam.
void NotifyParent(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (!parent) return;
  auto id = static_cast<WORD>(GetWindowLongPtr(control, GWLP_ID));
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

std::optional<LRESULT> CommonControlMessage(HWND control, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETFONT:
      if (ControlState* s = FindControlState(control)) s->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(control, nullptr, TRUE);
      return 0;
    case WM_GETFONT: {
      ControlState* s = FindControlState(control);
      return reinterpret_cast<LRESULT>(s ? s->font : nullptr);
    }
    // The default procedure stores the text, then the whole control is repainted.
    case WM_SETTEXT: {
      LRESULT done = DefWindowProc(control, msg, wParam, lParam);
      InvalidateRect(control, nullptr, TRUE);
      return done;
    }
    case WM_ERASEBKGND: return 1;  // the background is part of painting the control
    default: return std::nullopt;
  }
}

void PaintControl(HWND control, UINT colorMessage, const std::function<void(HDC)>& drawCues) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(control, &ps);
  if (!hdc) return;
  ControlState* s = FindControlState(control);
  HFONT font = s ? s->font : nullptr;
  if (font) SelectObject(hdc, font);
  HWND parent = GetParent(control);
  // A control without a parent asks itself for colours.
  LRESULT answer = SendMessage(parent ? parent : control, colorMessage, reinterpret_cast<WPARAM>(hdc),
                               reinterpret_cast<LPARAM>(control));
  auto brush = reinterpret_cast<HBRUSH>(answer);
  // A parent that returns no brush has not handled the message: the defaults
  // apply, whatever it set on the context.
  if (!brush) brush = DefaultControlColors(colorMessage, hdc);
  if (drawCues) drawCues(hdc);
  DeviceContext* dc = GdiTable::Get().FindDC(hdc);
  // The state is looked up again because the colour message or the cues may have destroyed the
  // control. The count numbers paints from 1, and only the first focus rectangle drawn is kept.
  if (dc && (s = FindControlState(control))) {
    unsigned count = s->lastPaint ? s->lastPaint->count + 1 : 1;
    std::optional<RECT> focusRect;
    if (!dc->focusRects.empty()) focusRect = dc->focusRects.front();
    s->lastPaint = ControlPaint{colorMessage, dc->textColor, dc->backgroundColor, dc->backgroundMode, brush, font,
                                count,        focusRect};
  }
  EndPaint(control, &ps);
}

}  // namespace sim
