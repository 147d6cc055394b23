// The BUTTON class: push buttons, check boxes (two- and three-state, manual
// and automatic), radio buttons and group boxes. A click is a left press and
// release inside the button with the capture held between; it takes the
// focus, advances an automatic button's check state, then tells the parent
// with BN_CLICKED.
#include <algorithm>

#include "platform/sim/user32/Controls.h"

namespace sim {

namespace {

UINT StyleOf(HWND hwnd) { return static_cast<UINT>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

UINT TypeOf(HWND hwnd) { return StyleOf(hwnd) & BS_TYPEMASK; }

// The highest check state a button of this type holds; 0 for buttons that
// hold none.
UINT MaxCheck(UINT type) {
  switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return BST_CHECKED;
    case BS_3STATE:
    case BS_AUTO3STATE: return BST_INDETERMINATE;
    default: return 0;
  }
}

// Push buttons ask with WM_CTLCOLORBTN; everything drawn on the parent's
// background (check boxes, radio buttons, group boxes) with WM_CTLCOLORSTATIC.
UINT ColorMessageFor(UINT type) {
  switch (type) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
    case BS_USERBUTTON:
    case BS_PUSHBOX:
    case BS_OWNERDRAW: return WM_CTLCOLORBTN;
    default: return WM_CTLCOLORSTATIC;
  }
}

bool InClient(HWND hwnd, LPARAM lParam) {
  RECT client;
  GetClientRect(hwnd, &client);
  return PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
}

bool IsAutoRadioButton(HWND hwnd) {
  ControlState* s = FindControlState(hwnd);
  return s && s->kind == ControlKind::Button && TypeOf(hwnd) == BS_AUTORADIOBUTTON;
}

// The other automatic radio buttons of the group: the siblings from the
// nearest one at or before this button that starts a group (WS_GROUP) up to
// the next that starts one.
void UncheckRestOfGroup(HWND hwnd) {
  HWND first = hwnd;
  while (!(StyleOf(first) & WS_GROUP)) {
    HWND previous = GetWindow(first, GW_HWNDPREV);
    if (!previous) break;
    first = previous;
  }
  for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h != first && (StyleOf(h) & WS_GROUP)) break;
    if (h != hwnd && IsAutoRadioButton(h)) SendMessage(h, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

void Click(HWND hwnd) {
  ControlState* s = FindControlState(hwnd);
  if (!s) return;
  switch (TypeOf(hwnd)) {
    case BS_AUTOCHECKBOX:
      SendMessage(hwnd, BM_SETCHECK, s->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
      break;
    case BS_AUTO3STATE:  // unchecked, checked, indeterminate, round again
      SendMessage(hwnd, BM_SETCHECK, (s->check + 1) % (BST_INDETERMINATE + 1), 0);
      break;
    case BS_AUTORADIOBUTTON:
      SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
      if (IsWindow(hwnd)) UncheckRestOfGroup(hwnd);
      break;
    default: break;
  }
  if (IsWindow(hwnd)) NotifyParent(hwnd, BN_CLICKED);
}

// Ends a press that will not become a click (focus or capture lost, disabled).
void CancelPress(HWND hwnd) {
  ControlState* s = FindControlState(hwnd);
  if (!s || !(s->mouseDown || s->spaceDown)) return;
  s->spaceDown = false;
  bool heldCapture = s->mouseDown && GetCapture() == hwnd;
  s->mouseDown = false;
  if (heldCapture) ReleaseCapture();
  if (IsWindow(hwnd)) SendMessage(hwnd, BM_SETSTATE, FALSE, 0);
}

// What the dialog manager is told about the button's keys.
LRESULT DialogCode(UINT type) {
  switch (type) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

constexpr int kCheckMarkSize = 13;  // the box of a check box or radio button, at 96 DPI
constexpr int kTextGap = 4;         // between the box and the text

// The focus rectangle, drawn as Windows draws it: around the caption beside a
// check box or radio button, inside the frame of a push button; only while
// the button has the focus and its window shows keyboard cues.
void DrawFocus(HWND hwnd, HDC hdc) {
  ControlState* s = FindControlState(hwnd);
  if (!s || !s->focused || (SendMessage(hwnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)) return;
  RECT client;
  GetClientRect(hwnd, &client);
  const UINT type = TypeOf(hwnd);
  RECT focus = client;
  if (type == BS_GROUPBOX) return;
  if (MaxCheck(type)) {
    char caption[512] = "";
    GetWindowText(hwnd, caption, sizeof caption);
    RECT text{0, 0, client.right, 0};
    DrawText(hdc, caption, -1, &text, DT_CALCRECT | DT_SINGLELINE);
    const int box = MulDiv(kCheckMarkSize, static_cast<int>(GetDpiForWindow(hwnd)), USER_DEFAULT_SCREEN_DPI);
    const LONG left = (StyleOf(hwnd) & BS_LEFTTEXT) ? 0 : box + kTextGap;
    const LONG top = (client.bottom - text.bottom) / 2;
    focus = RECT{left - 1, top - 1, std::min<LONG>(client.right, left + text.right + 1), top + text.bottom + 1};
  } else {
    InflateRect(&focus, -3, -3);
  }
  DrawFocusRect(hdc, &focus);
}

}  // namespace

LRESULT CALLBACK ButtonWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!IsWindow(hwnd)) return 0;
  ControlState& state = ControlStateOf(hwnd, ControlKind::Button);
  if (auto done = CommonControlMessage(hwnd, msg, wParam, lParam)) return *done;
  UINT type = TypeOf(hwnd);
  switch (msg) {
    case WM_NCHITTEST:
      if (type == BS_GROUPBOX) return HTTRANSPARENT;  // a frame around other controls
      break;

    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // the class takes double clicks as presses
      if (type == BS_GROUPBOX || !IsWindowEnabled(hwnd)) return 0;
      if (GetFocus() != hwnd) SetFocus(hwnd);
      if (!IsWindow(hwnd)) return 0;
      SetCapture(hwnd);
      if (ControlState* s = FindControlState(hwnd)) s->mouseDown = true;
      SendMessage(hwnd, BM_SETSTATE, TRUE, 0);
      return 0;

    case WM_MOUSEMOVE:
      // While pressed, the button looks pushed only with the cursor over it.
      if (state.mouseDown && GetCapture() == hwnd) SendMessage(hwnd, BM_SETSTATE, InClient(hwnd, lParam), 0);
      return 0;

    case WM_LBUTTONUP:
      if (!state.mouseDown) return 0;  // a release without a press here
      state.mouseDown = false;
      SendMessage(hwnd, BM_SETSTATE, FALSE, 0);
      if (GetCapture() == hwnd) ReleaseCapture();
      if (IsWindow(hwnd) && InClient(hwnd, lParam)) Click(hwnd);
      return 0;

    case WM_CAPTURECHANGED:
      // Someone took the capture in the middle of a press: no click.
      if (state.mouseDown && reinterpret_cast<HWND>(lParam) != hwnd) CancelPress(hwnd);
      return 0;

    case WM_KEYDOWN:
      if (wParam == VK_SPACE && !state.mouseDown && !state.spaceDown && IsWindowEnabled(hwnd)) {
        state.spaceDown = true;
        SendMessage(hwnd, BM_SETSTATE, TRUE, 0);
        return 0;
      }
      break;

    case WM_KEYUP:
      if (wParam == VK_SPACE && state.spaceDown) {
        state.spaceDown = false;
        SendMessage(hwnd, BM_SETSTATE, FALSE, 0);
        if (IsWindow(hwnd)) Click(hwnd);
        return 0;
      }
      break;

    case WM_SETFOCUS:
      state.focused = true;
      InvalidateRect(hwnd, nullptr, TRUE);
      if (StyleOf(hwnd) & BS_NOTIFY) NotifyParent(hwnd, BN_SETFOCUS);
      return 0;

    case WM_KILLFOCUS:
      state.focused = false;
      CancelPress(hwnd);
      if (!IsWindow(hwnd)) return 0;
      InvalidateRect(hwnd, nullptr, TRUE);
      if (StyleOf(hwnd) & BS_NOTIFY) NotifyParent(hwnd, BN_KILLFOCUS);
      return 0;

    case WM_ENABLE:
      if (!wParam) CancelPress(hwnd);
      if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;

    case BM_GETCHECK: return MaxCheck(type) ? state.check : BST_UNCHECKED;

    case BM_SETCHECK: {
      UINT most = MaxCheck(type);
      if (!most) return 0;  // push buttons and group boxes hold no check state
      UINT check = static_cast<UINT>(wParam) > most ? most : static_cast<UINT>(wParam);
      if (check != state.check) {
        state.check = check;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    }

    case BM_GETSTATE:
      return static_cast<LRESULT>((MaxCheck(type) ? state.check : 0) | (state.highlighted ? BST_PUSHED : 0) |
                                  (state.focused ? BST_FOCUS : 0));

    case BM_SETSTATE:
      if ((wParam != 0) != state.highlighted) {
        state.highlighted = wParam != 0;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;

    case BM_SETSTYLE:
      SetWindowLongPtr(hwnd, GWL_STYLE,
                       static_cast<LONG_PTR>((StyleOf(hwnd) & ~static_cast<UINT>(BS_TYPEMASK)) |
                                             (static_cast<UINT>(wParam) & BS_TYPEMASK)));
      if (LOWORD(lParam) && IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;

    case BM_CLICK:
      // As if the user clicked it: a press and a release at its corner.
      if (!IsWindowEnabled(hwnd)) return 0;
      SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
      if (IsWindow(hwnd)) SendMessage(hwnd, WM_LBUTTONUP, 0, 0);
      return 0;

    case WM_GETDLGCODE: return DialogCode(type);

    case WM_UPDATEUISTATE:
      DefWindowProc(hwnd, msg, wParam, lParam);
      if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;

    case WM_PAINT: PaintControl(hwnd, ColorMessageFor(type), [hwnd](HDC hdc) { DrawFocus(hwnd, hdc); }); return 0;

    default: break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace sim
