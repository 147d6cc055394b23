#include "platform/sim/user32/DoubleClick.h"

#include <cstdlib>

namespace sim {

bool DoubleClickTracker::Pairs(const ButtonPress& press) const {
  if (!first_ || first_->hwnd != press.hwnd || first_->button != press.button || first_->hit != press.hit) return false;
  // The double-click time is the longest gap that still counts.
  if (press.time - first_->time > GetDoubleClickTime()) return false;
  // The box is centred on the first press; a press on its edge is inside.
  return 2 * std::abs(press.pt.x - first_->pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) &&
         2 * std::abs(press.pt.y - first_->pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK);
}

bool DoubleClickTracker::Completes(const ButtonPress& press, bool windowTakesDoubleClicks) {
  if (windowTakesDoubleClicks && Pairs(press)) {
    first_.reset();
    return true;
  }
  first_ = press;
  return false;
}

void DoubleClickTracker::Forget(HWND hwnd) {
  if (first_ && first_->hwnd == hwnd) first_.reset();
}

}  // namespace sim
