/*
 * Keeps the registrations in a vector whose order is the registration order, with the taskbar able
 * to go first, and keeps auto-hide claims in a second list keyed by monitor and edge. Adjust walks
 * the bars registered before the caller and trims the proposed rectangle off each reserving strip
 * it overlaps, and SetPosition then records what was granted. A bar that holds an auto-hide edge
 * keeps its recorded strip but reserves no space, so Adjust and ReservedStrips skip it. Drop
 * removes a window from both lists.
 */
#include "platform/sim/shell32/ShellAppBars.h"

#include <algorithm>

namespace sim {

namespace {

// IntersectRect only reports whether the overlap is non-empty here; the overlap itself is thrown
// away.
bool Intersects(const RECT& a, const RECT& b) {
  RECT overlap;
  return IntersectRect(&overlap, &a, &b) != FALSE;
}

// Cuts `r` back from the side where a strip on `edge` lies. The result never
// turns inside out: a strip that covers all of `r` leaves it empty.
void ClipAgainst(RECT& r, UINT edge, const RECT& strip) {
  // Example: r with left 0 and right 100, against a left strip whose right is 30, gets left 30; a
  // strip whose right is 150 gives left min(150, 100) = 100, an empty rectangle.
  switch (edge) {
    case ABE_LEFT: r.left = std::min(std::max(r.left, strip.right), r.right); break;
    case ABE_TOP: r.top = std::min(std::max(r.top, strip.bottom), r.bottom); break;
    case ABE_RIGHT: r.right = std::max(std::min(r.right, strip.left), r.left); break;
    case ABE_BOTTOM: r.bottom = std::max(std::min(r.bottom, strip.top), r.top); break;
    default: break;
  }
}

}  // namespace

bool AppBarList::Register(HWND hwnd, UINT callbackMessage, bool ahead) {
  if (IsRegistered(hwnd)) return false;
  AppBar bar;
  bar.hwnd = hwnd;
  bar.callbackMessage = callbackMessage;
  // Putting the taskbar ahead makes Adjust count it before every other bar.
  bars_.insert(ahead ? bars_.begin() : bars_.end(), bar);
  return true;
}

bool AppBarList::Drop(HWND hwnd) {
  // Auto-hide claims are erased first, and the result is true when either list held the window.
  bool held = std::erase_if(autoHide_, [&](const AutoHideEdge& e) { return e.hwnd == hwnd; }) > 0;
  auto it = std::find_if(bars_.begin(), bars_.end(), [&](const AppBar& b) { return b.hwnd == hwnd; });
  if (it != bars_.end()) {
    bars_.erase(it);
    held = true;
  }
  return held;
}

void AppBarList::Clear() {
  bars_.clear();
  autoHide_.clear();
}

const AppBar* AppBarList::Find(HWND hwnd) const {
  auto it = std::find_if(bars_.begin(), bars_.end(), [&](const AppBar& b) { return b.hwnd == hwnd; });
  return it == bars_.end() ? nullptr : &*it;
}

// Reuses Find's search; the pointer points into bars_ and lasts only until the next insert or
// erase.
AppBar* AppBarList::FindMutable(HWND hwnd) { return const_cast<AppBar*>(Find(hwnd)); }

RECT AppBarList::Adjust(HWND hwnd, UINT edge, RECT proposed,
                        const std::function<bool(const RECT& strip)>& counts) const {
  if (edge >= kEdgeCount || IsRectEmpty(&proposed)) return proposed;
  for (const AppBar& bar : bars_) {
    if (bar.hwnd == hwnd) break;  // only bars registered earlier count
    // Each overlapping reserving strip is cut away from the side its own edge names, one after
    // another, so a later clip works on the rectangle the earlier ones already trimmed.
    if (Reserves(bar) && counts(bar.rect) && Intersects(proposed, bar.rect)) ClipAgainst(proposed, bar.edge, bar.rect);
  }
  return proposed;
}

bool AppBarList::SetPosition(HWND hwnd, UINT edge, RECT granted) {
  AppBar* bar = FindMutable(hwnd);
  if (!bar) return false;
  // Example: ABE_TOP with an empty granted rectangle leaves positioned false, edge 0 and an empty
  // rect.
  bar->positioned = edge < kEdgeCount && !IsRectEmpty(&granted);
  bar->edge = bar->positioned ? edge : 0;
  bar->rect = bar->positioned ? granted : RECT{};
  return true;
}

bool AppBarList::ClaimAutoHide(HWND hwnd, UINT edge, HMONITOR monitor) {
  if (edge >= kEdgeCount || !hwnd) return false;
  HWND holder = AutoHideBar(edge, monitor);
  // Claiming an edge the window already holds succeeds again without adding a second entry.
  if (holder) return holder == hwnd;
  autoHide_.push_back({monitor, edge, hwnd});
  return true;
}

bool AppBarList::ReleaseAutoHide(HWND hwnd, UINT edge, HMONITOR monitor) {
  if (edge >= kEdgeCount || !hwnd) return false;
  // Monitor, edge and window must all match, so the window's claims on other edges or monitors
  // survive.
  return std::erase_if(autoHide_, [&](const AutoHideEdge& e) {
           return e.monitor == monitor && e.edge == edge && e.hwnd == hwnd;
         }) > 0;
}

// ClaimAutoHide adds an entry only when none exists for that monitor and edge, so the first match
// is the only one.
HWND AppBarList::AutoHideBar(UINT edge, HMONITOR monitor) const {
  for (const AutoHideEdge& e : autoHide_)
    if (e.monitor == monitor && e.edge == edge) return e.hwnd;
  return nullptr;
}

bool AppBarList::DropAutoHideOn(HMONITOR monitor) {
  return std::erase_if(autoHide_, [&](const AutoHideEdge& e) { return e.monitor == monitor; }) > 0;
}

bool AppBarList::Reserves(const AppBar& bar) const { return bar.positioned && !IsAutoHideBar(bar.hwnd); }

bool AppBarList::IsAutoHideBar(HWND hwnd) const {
  // A null handle never counts as an auto-hide bar.
  return hwnd && std::any_of(autoHide_.begin(), autoHide_.end(), [&](const AutoHideEdge& e) { return e.hwnd == hwnd; });
}

std::vector<HWND> AppBarList::AutoHideBars() const {
  std::vector<HWND> holders;
  for (const AutoHideEdge& e : autoHide_) holders.push_back(e.hwnd);
  return holders;
}

std::vector<ReservedStrip> AppBarList::ReservedStrips() const {
  std::vector<ReservedStrip> strips;
  for (const AppBar& bar : bars_)
    if (Reserves(bar)) strips.push_back({bar.hwnd, bar.edge, bar.rect});
  return strips;
}

}  // namespace sim
