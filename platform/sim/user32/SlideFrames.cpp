/*
 * Records runs of placements per window. Placed appends to the current run until a different
 * window or a queue read ends it. EndRun then keeps the run as the last one if it has two or more
 * frames.
 */
#include "platform/sim/user32/SlideFrames.h"

#include <utility>

#include "platform/sim/core/Desktop.h"

namespace sim {

SlideFrames& SlideFrames::Instance() {
  // This registers the reset listener once, on first use.
  static SlideFrames& frames = []() -> SlideFrames& {
    static SlideFrames made;
    // Handles start again after a reset: frames of the old desktop would
    // pass for a new window's.
    TheDesktop().resetListeners.push_back([] { made.Reset(); });
    return made;
  }();
  return frames;
}

void SlideFrames::Placed(HWND hwnd, DWORD time, const RECT& rect) {
  if (hwnd != runWindow_) {
    EndRun();
    runWindow_ = hwnd;
  }
  run_.push_back(SlideFrame{time, rect});
  // From the second frame on, Last() returns this run.
  if (run_.size() >= 2) lastWindow_ = hwnd;
}

void SlideFrames::EndRun() {
  if (run_.size() >= 2) last_ = std::move(run_);
  run_.clear();
}

void SlideFrames::Reset() {
  runWindow_ = nullptr;
  run_.clear();
  lastWindow_ = nullptr;
  last_.clear();
}

std::vector<SlideFrame> LastSlideFrames(HWND hwnd) {
  const SlideFrames& frames = SlideFrames::Instance();
  return frames.LastWindow() == hwnd ? frames.Last() : std::vector<SlideFrame>{};
}

}  // namespace sim
