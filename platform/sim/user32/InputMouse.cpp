// Mouse events to mouse messages: the window under the cursor (or the capture
// window) is asked where the cursor is with WM_NCHITTEST, a press on a window
// that is not active asks it with WM_MOUSEACTIVATE and activates it, and the
// event becomes a client message (client coordinates, MK_ flags) or a
// non-client one (screen coordinates, the hit-test code).
#include "platform/sim/core/Desktop.h"
#include "platform/sim/user32/InputRouting.h"

namespace sim {

namespace {

struct MouseMessages {
  UINT client, clientDouble, nonClient, nonClientDouble;
};

MouseMessages MessagesFor(const InputEvent& e) {
  bool left = e.code == VK_LBUTTON;
  switch (e.kind) {
    case InputEvent::Kind::ButtonDown:
      return left ? MouseMessages{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}
                  : MouseMessages{WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_NCRBUTTONDOWN, WM_NCRBUTTONDBLCLK};
    case InputEvent::Kind::ButtonUp:
      return left ? MouseMessages{WM_LBUTTONUP, WM_LBUTTONUP, WM_NCLBUTTONUP, WM_NCLBUTTONUP}
                  : MouseMessages{WM_RBUTTONUP, WM_RBUTTONUP, WM_NCRBUTTONUP, WM_NCRBUTTONUP};
    default: return MouseMessages{WM_MOUSEMOVE, WM_MOUSEMOVE, WM_NCMOUSEMOVE, WM_NCMOUSEMOVE};
  }
}

LPARAM Packed(POINT p) { return MAKELPARAM(p.x, p.y); }

// A press in a child window tells its parents, up to the first window that
// asked not to tell (WS_EX_NOPARENTNOTIFY) or the top-level window.
void NotifyParents(HWND child, UINT pressMessage, POINT screen) {
  Desktop& d = TheDesktop();
  for (Window* w = d.Find(child); w && w->parent && !(w->exStyle & WS_EX_NOPARENTNOTIFY);) {
    HWND parent = w->parent;
    POINT p = screen;
    ScreenToClient(parent, &p);
    SendMessage(parent, WM_PARENTNOTIFY, MAKEWPARAM(pressMessage, 0), Packed(p));
    w = d.Find(parent);
  }
}

// Click activation. Returns false when the press is eaten.
bool ClickActivate(HWND target, LRESULT hit, UINT pressMessage) {
  Desktop& d = TheDesktop();
  if (target == d.active) return true;
  HWND top = d.TopLevelOf(target);
  LRESULT answer = SendMessage(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), MAKELPARAM(hit, pressMessage));
  bool activate = answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT;
  bool eat = answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
  if (activate && d.Find(top) && d.active != top) Activate(top, WA_CLICKACTIVE);
  return !eat;
}

}  // namespace

std::optional<MSG> RouteMouseEvent(const InputEvent& e, DoubleClickTracker& clicks) {
  Desktop& d = TheDesktop();
  bool press = e.kind == InputEvent::Kind::ButtonDown;
  MouseMessages messages = MessagesFor(e);

  // The capture window gets everything, always as client messages; it is
  // still asked the hit-test question, as the documentation says.
  HWND target = d.Find(d.capture) ? d.capture : nullptr;
  bool captured = target != nullptr;
  if (!captured) target = WindowFromPoint(e.pt);
  if (!target) {
    // The empty desktop: a press there takes the activation from the program.
    if (press) {
      clicks.Forget();
      Activate(nullptr, WA_INACTIVE);
    }
    return std::nullopt;
  }
  LRESULT hit = SendMessage(target, WM_NCHITTEST, 0, Packed(e.pt));
  if (!IsWindow(target)) return std::nullopt;
  // A window that is see-through at this point or that cannot take input gets nothing.
  if (!captured && hit == HTTRANSPARENT) return std::nullopt;
  if (!IsWindowEnabled(d.TopLevelOf(target)) || !IsWindowEnabled(target)) return std::nullopt;

  if (press) {
    NotifyParents(target, messages.client, e.pt);
    if (!IsWindow(target)) return std::nullopt;
    if (!ClickActivate(target, hit, messages.client)) {
      clicks.Forget();
      return std::nullopt;
    }
    if (!IsWindow(target)) return std::nullopt;
  }
  if (!captured) {
    SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, messages.client));
    if (!IsWindow(target)) return std::nullopt;
  }

  bool client = captured || hit == HTCLIENT;
  bool isDouble = false;
  if (press) {
    bool takesDoubleClicks = !client || (d.Require(target).classStyle & CS_DBLCLKS);
    isDouble = clicks.Completes(ButtonPress{target, e.code, client ? HTCLIENT : hit, e.pt, e.time}, takesDoubleClicks);
  }
  MSG m{target, 0, 0, 0, e.time, e.pt};
  if (client) {
    POINT p = e.pt;
    ScreenToClient(target, &p);
    m.message = isDouble ? messages.clientDouble : messages.client;
    m.wParam = e.keys.MouseKeyFlags();
    m.lParam = Packed(p);
  } else {
    m.message = isDouble ? messages.nonClientDouble : messages.nonClient;
    m.wParam = static_cast<WPARAM>(hit);
    m.lParam = Packed(e.pt);
  }
  return m;
}

}  // namespace sim
