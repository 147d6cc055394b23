// Key events to keyboard messages for the window with the focus. With Alt
// held, for F10, or with no window holding the focus, they are system key messages,
// and without a focus they go to the active window.
#include "platform/sim/core/Desktop.h"
#include "platform/sim/user32/InputRouting.h"

namespace sim {

namespace {
// Bits of a keyboard message's lParam.
constexpr LPARAM kRepeatOnce = 1;
constexpr LPARAM kAltHeld = LPARAM{1} << 29;
constexpr LPARAM kWasDown = LPARAM{1} << 30;
constexpr LPARAM kReleased = static_cast<LPARAM>(DWORD{1} << 31);
}  // namespace

std::optional<MSG> RouteKeyEvent(const InputEvent& e) {
  Desktop& d = TheDesktop();
  bool release = e.kind == InputEvent::Kind::KeyUp;
  HWND focus = d.Find(d.focus) ? d.focus : nullptr;
  HWND target = focus ? focus : (d.Find(d.active) ? d.active : nullptr);
  if (!target) return std::nullopt;
  bool alt = e.keys.IsDown(VK_MENU);
  // F10 is the menu bar's key, a system key without Alt too.
  bool system = alt || e.code == VK_MENU || e.code == VK_F10 || !focus;
  // The scan code (bits 16-23) stays 0: the simulated keyboard has no layout.
  LPARAM lParam = kRepeatOnce | (alt ? kAltHeld : 0);
  if (release)
    lParam |= kWasDown | kReleased;
  else if (e.wasDown)
    lParam |= kWasDown;
  UINT message = release ? (system ? WM_SYSKEYUP : WM_KEYUP) : (system ? WM_SYSKEYDOWN : WM_KEYDOWN);
  return MSG{target, message, static_cast<WPARAM>(e.code), lParam, e.time, e.pt};
}

}  // namespace sim
