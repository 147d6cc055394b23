#include "platform/sim/ShellAppBars.h"

#include <algorithm>

namespace sim {

namespace {

bool Intersects(const RECT& a, const RECT& b) {
  RECT overlap;
  return IntersectRect(&overlap, &a, &b) != FALSE;
}

// Cuts `r` back from the side where a strip on `edge` lies. The result never
// turns inside out: a strip that covers all of `r` leaves it empty.
void ClipAgainst(RECT& r, UINT edge, const RECT& strip) {
  switch (edge) {
    case ABE_LEFT:
      r.left = std::min(std::max(r.left, strip.right), r.right);
      break;
    case ABE_TOP:
      r.top = std::min(std::max(r.top, strip.bottom), r.bottom);
      break;
    case ABE_RIGHT:
      r.right = std::max(std::min(r.right, strip.left), r.left);
      break;
    case ABE_BOTTOM:
      r.bottom = std::max(std::min(r.bottom, strip.top), r.top);
      break;
    default:
      break;
  }
}

}  // namespace

bool AppBarList::Register(HWND hwnd, UINT callbackMessage, bool ahead) {
  if (IsRegistered(hwnd)) return false;
  AppBar bar;
  bar.hwnd = hwnd;
  bar.callbackMessage = callbackMessage;
  bars_.insert(ahead ? bars_.begin() : bars_.end(), bar);
  return true;
}

bool AppBarList::Drop(HWND hwnd) {
  bool held = false;
  for (HWND& holder : autoHide_) {
    if (holder == hwnd) {
      holder = nullptr;
      held = true;
    }
  }
  auto it = std::find_if(bars_.begin(), bars_.end(), [&](const AppBar& b) { return b.hwnd == hwnd; });
  if (it != bars_.end()) {
    bars_.erase(it);
    held = true;
  }
  return held;
}

void AppBarList::Clear() {
  bars_.clear();
  autoHide_.fill(nullptr);
}

const AppBar* AppBarList::Find(HWND hwnd) const {
  auto it = std::find_if(bars_.begin(), bars_.end(), [&](const AppBar& b) { return b.hwnd == hwnd; });
  return it == bars_.end() ? nullptr : &*it;
}

AppBar* AppBarList::FindMutable(HWND hwnd) { return const_cast<AppBar*>(Find(hwnd)); }

RECT AppBarList::Adjust(HWND hwnd, UINT edge, RECT proposed) const {
  if (edge >= kEdgeCount || IsRectEmpty(&proposed)) return proposed;
  for (const AppBar& bar : bars_) {
    if (bar.hwnd == hwnd) break;  // only bars registered earlier count
    if (Reserves(bar) && Intersects(proposed, bar.rect)) ClipAgainst(proposed, bar.edge, bar.rect);
  }
  return proposed;
}

bool AppBarList::SetPosition(HWND hwnd, UINT edge, RECT granted) {
  AppBar* bar = FindMutable(hwnd);
  if (!bar) return false;
  bar->positioned = edge < kEdgeCount && !IsRectEmpty(&granted);
  bar->edge = bar->positioned ? edge : 0;
  bar->rect = bar->positioned ? granted : RECT{};
  return true;
}

bool AppBarList::ClaimAutoHide(HWND hwnd, UINT edge) {
  if (edge >= kEdgeCount || !hwnd) return false;
  if (autoHide_[edge] && autoHide_[edge] != hwnd) return false;
  autoHide_[edge] = hwnd;
  return true;
}

bool AppBarList::ReleaseAutoHide(HWND hwnd, UINT edge) {
  if (edge >= kEdgeCount || !hwnd || autoHide_[edge] != hwnd) return false;
  autoHide_[edge] = nullptr;
  return true;
}

bool AppBarList::Reserves(const AppBar& bar) const { return bar.positioned && !IsAutoHideBar(bar.hwnd); }

bool AppBarList::IsAutoHideBar(HWND hwnd) const {
  return hwnd && std::find(autoHide_.begin(), autoHide_.end(), hwnd) != autoHide_.end();
}

std::vector<ReservedStrip> AppBarList::ReservedStrips() const {
  std::vector<ReservedStrip> strips;
  for (const AppBar& bar : bars_)
    if (Reserves(bar)) strips.push_back({bar.hwnd, bar.edge, bar.rect});
  return strips;
}

}  // namespace sim
