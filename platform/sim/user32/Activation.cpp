// Activation, keyboard focus and mouse capture, with Windows' message order.
#include <algorithm>

#include "platform/sim/core/Desktop.h"

namespace sim {

namespace {
// Every top-level window hears WM_ACTIVATEAPP. The loop runs over a copy because handlers may
// create or destroy windows, and a window that is gone by its turn is skipped.
void SendActivateApp(bool active, HWND other) {
  Desktop& d = TheDesktop();
  std::vector<HWND> windows = d.topLevel;
  for (HWND h : windows)
    if (d.Find(h)) Deliver(h, WM_ACTIVATEAPP, active ? TRUE : FALSE, reinterpret_cast<LPARAM>(other));
}

// True for the root itself or for any window IsChild finds below it; null never matches.
bool InTree(HWND root, HWND hwnd) { return hwnd && (hwnd == root || IsChild(root, hwnd)); }
}  // namespace

// Activating a child activates its top-level window. The order is: raise it, record it as active,
// announce the app's activation if nothing was active, deactivate the old window (WM_NCACTIVATE,
// then WM_ACTIVATE), then activate the new one. Each send is rechecked because a handler may
// destroy a window.
HWND Activate(HWND hwnd, WORD how) {
  Desktop& d = TheDesktop();
  if (hwnd) {
    if (!ValidWindow(hwnd)) return nullptr;
    hwnd = d.TopLevelOf(hwnd);
  }
  HWND previous = d.active;
  if (hwnd == previous) return previous;

  if (hwnd) {
    Window& w = d.Require(hwnd);
    PlaceInZOrder(w, HWND_TOP);  // the active window comes to the top of its band
  }
  d.active = hwnd;
  if (!previous && hwnd) SendActivateApp(true, nullptr);
  if (previous && d.Find(previous)) {
    Deliver(previous, WM_NCACTIVATE, FALSE, 0);
    if (d.Find(previous)) Deliver(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hwnd));
  }
  // Deactivating everything tells the desktop that the app lost activation and drops the focus.
  if (!hwnd) {
    SendActivateApp(false, nullptr);
    if (d.focus) SetFocus(nullptr);
    for (auto& listener : std::vector<std::function<void(HWND)>>(d.activationListeners)) listener(nullptr);
    return previous;
  }
  // A deactivation handler may already have activated another window; the new one then gets no
  // activation messages.
  if (d.active == hwnd && d.Find(hwnd)) {
    Deliver(hwnd, WM_NCACTIVATE, TRUE, 0);
    if (d.Find(hwnd))
      Deliver(hwnd, WM_ACTIVATE, MAKEWPARAM(how, IsIconic(hwnd) ? 1 : 0), reinterpret_cast<LPARAM>(previous));
  }
  for (auto& listener : std::vector<std::function<void(HWND)>>(d.activationListeners)) listener(d.active);
  return previous;
}

// Prefers the leaving window's owner, else the first usable window in d.topLevel order. If none is
// found, everything is deactivated.
void ActivateNextAfter(HWND leaving) {
  Desktop& d = TheDesktop();
  Window* w = d.Find(leaving);
  auto usable = [&](HWND h) {
    Window* c = d.Find(h);
    return c && h != leaving && !c->parent && !c->messageOnly && !c->destroying && (c->style & WS_VISIBLE) &&
           !(c->style & WS_DISABLED) && !(c->style & WS_MINIMIZE) && !(c->exStyle & WS_EX_NOACTIVATE);
  };
  HWND next = nullptr;
  if (w && w->owner && usable(w->owner)) {
    next = w->owner;
  } else {
    auto it = std::find_if(d.topLevel.begin(), d.topLevel.end(), usable);
    if (it != d.topLevel.end()) next = *it;
  }
  Activate(next, WA_ACTIVE);
}

void DropFocusAndCapture(HWND leaving) {
  Desktop& d = TheDesktop();
  if (InTree(leaving, d.focus)) SetFocus(nullptr);
  if (InTree(leaving, d.capture)) ReleaseCapture();
}

}  // namespace sim

HWND SetActiveWindow(HWND hwnd) { return sim::Activate(hwnd, WA_ACTIVE); }

HWND GetActiveWindow() { return sim::TheDesktop().active; }

// One process owns the whole simulated desktop, so the foreground window is
// the active one.
BOOL SetForegroundWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  sim::Activate(hwnd, WA_ACTIVE);
  return TRUE;
}

HWND GetForegroundWindow() { return sim::TheDesktop().active; }

// Focusing a window in an inactive tree first activates its top-level window. That activation's
// WM_ACTIVATE may set the focus itself, so the call returns early if the target died or already
// has the focus, and otherwise re-reads the previous focus.
HWND SetFocus(HWND hwnd) {
  sim::Desktop& d = sim::TheDesktop();
  HWND previous = d.focus;
  if (hwnd && !sim::ValidWindow(hwnd)) return nullptr;
  if (hwnd == previous) return previous;
  if (hwnd) {
    HWND top = d.TopLevelOf(hwnd);
    if (d.active != top) {
      sim::Activate(top, WA_ACTIVE);
      if (!d.Find(hwnd)) return previous;
      if (d.focus == hwnd) return previous;
      previous = d.focus;
    }
  }
  // WM_KILLFOCUS goes out before the focus moves; if its handler destroyed the target, the focus
  // ends at null.
  if (previous && d.Find(previous)) sim::Deliver(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  d.focus = hwnd && d.Find(hwnd) ? hwnd : nullptr;
  if (d.focus) sim::Deliver(d.focus, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND GetFocus() { return sim::TheDesktop().focus; }

// Capturing for an unknown window or for the current holder changes nothing. The old holder gets
// WM_CAPTURECHANGED naming the new one.
HWND SetCapture(HWND hwnd) {
  sim::Desktop& d = sim::TheDesktop();
  HWND previous = d.capture;
  if (!d.Find(hwnd) || hwnd == previous) return previous;
  d.capture = hwnd;
  if (previous && d.Find(previous)) sim::Deliver(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return previous;
}

// Succeeds even with no capture; the old holder learns of the loss with null as the new holder.
BOOL ReleaseCapture() {
  sim::Desktop& d = sim::TheDesktop();
  HWND previous = d.capture;
  d.capture = nullptr;
  if (previous && d.Find(previous)) sim::Deliver(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return sim::TheDesktop().capture; }
