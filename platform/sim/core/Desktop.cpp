/*
 * Holds the simulated desktop's single instance, its window lookups and its screen geometry.
 * Construction resets the state and installs the input hooks. Reset puts back every DesktopState
 * field, registers the system classes again and then tells the reset listeners. Windows are found
 * by handle in the handle table; Require throws on unknown handles, while ValidWindow sets the
 * last error instead.
 */
#include "platform/sim/core/Desktop.h"

#include <algorithm>
#include <stdexcept>

namespace sim {

std::map<int, int> DefaultMetrics() {
  return {
      {SM_CXSCREEN, 1024},  {SM_CYSCREEN, 768},  {SM_CXVSCROLL, 17}, {SM_CYHSCROLL, 17},  {SM_CYCAPTION, 19},
      {SM_CXBORDER, 1},     {SM_CYBORDER, 1},    {SM_CXDLGFRAME, 3}, {SM_CYDLGFRAME, 3},  {SM_CXICON, 32},
      {SM_CYICON, 32},      {SM_CXSIZE, 18},     {SM_CYSIZE, 18},    {SM_CXFRAME, 4},     {SM_CYFRAME, 4},
      {SM_CXMINTRACK, 112}, {SM_CYMINTRACK, 27}, {SM_SWAPBUTTON, 0}, {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4},
      {SM_CXEDGE, 2},       {SM_CYEDGE, 2},      {SM_CXSMICON, 16},  {SM_CYSMICON, 16},   {SM_CYSMCAPTION, 16},
  };
}

Desktop::Desktop() {
  Reset();
  AttachInput(*this);
}

void Desktop::Reset() {
  // Only the DesktopState base is reassigned, so the listener lists kept in Desktop survive a
  // reset.
  static_cast<DesktopState&>(*this) = DesktopState{};
  RegisterSystemClasses(*this);
  // A listener runs from a copy of the list, so one that registers another cannot invalidate the
  // loop.
  for (auto& listener : std::vector<std::function<void()>>(resetListeners)) listener();
}

Window* Desktop::Find(HWND hwnd) {
  std::unique_ptr<Window>* w = windows.Find(hwnd);
  return w ? w->get() : nullptr;
}

Window& Desktop::Require(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) throw std::logic_error("simulated window manager: unknown window");
  return *w;
}

Window* Desktop::FindClassWindow(const std::string& className) {
  for (HWND h : topLevel) {
    Window* w = Find(h);
    if (w && w->className == className) return w;
  }
  return nullptr;
}

HWND Desktop::NewHandle() {
  // Taken before the window is added: its creation fills in the rest first.
  return windows.Sequence().Next<HWND>();
}

std::vector<HWND>& Desktop::SiblingsOf(const Window& w) {
  if (w.parent) return Require(w.parent).children;
  return topLevel;
}

HWND Desktop::TopLevelOf(HWND hwnd) {
  Window* w = Find(hwnd);
  while (w && w->parent) w = Find(w->parent);
  return w ? w->handle : nullptr;
}

RECT Desktop::ScreenRect(const Window& w) {
  RECT r = w.rect;
  if (w.parent) {
    // Recursing through the parent's client rectangle walks up every ancestor. A child at 10,10 in
    // a parent whose client area starts at screen 100,130 lands at 110,140.
    RECT pc = ClientScreenRect(Require(w.parent));
    OffsetRect(&r, pc.left, pc.top);
  }
  return r;
}

RECT Desktop::ClientScreenRect(const Window& w) {
  RECT r = ScreenRect(w);
  r.left += w.frame.left;
  r.top += w.frame.top;
  r.right -= w.frame.right;
  r.bottom -= w.frame.bottom;
  // A frame thicker than the window leaves an empty client rectangle rather than a negative width
  // or height.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

bool Desktop::IsVisibleChain(const Window& w) {
  // A window counts as visible only if it and every ancestor carry WS_VISIBLE.
  for (const Window* p = &w; p; p = p->parent ? Find(p->parent) : nullptr)
    if (!(p->style & WS_VISIBLE)) return false;
  return true;
}

Desktop& TheDesktop() {
  static Desktop desktop;
  static bool shellStarted = false;
  if (!shellStarted) {
    shellStarted = true;  // before the call: starting the shell uses the desktop
    StartShell();
  }
  return desktop;
}

Window* ValidWindow(HWND hwnd) {
  Window* w = TheDesktop().Find(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

}  // namespace sim
