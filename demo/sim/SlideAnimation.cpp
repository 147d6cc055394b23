#include "demo/sim/SlideAnimation.h"

#include <algorithm>
#include <stdexcept>

#include "demo/sim/AnimatedPng.h"
#include "demo/sim/ScreenImage.h"

namespace scenario {

namespace {

// Viewers show frames shorter than a few hundredths of a second for a tenth.
constexpr DWORD kShortestDelay = 20;
constexpr DWORD kFirstFrameExtra = 500;
constexpr DWORD kLastFrameHeld = 1500;

std::uint16_t Delay(DWORD ms) { return static_cast<std::uint16_t>(std::clamp<DWORD>(ms, kShortestDelay, 65535)); }

std::vector<std::uint16_t> SlideFrameDelays(const std::vector<sim::SlideFrame>& frames) {
  std::vector<std::uint16_t> delays;
  for (size_t i = 0; i < frames.size(); ++i) {
    // A difference of tick counts stays right when the count wraps.
    DWORD shown = i + 1 < frames.size() ? frames[i + 1].time - frames[i].time : kLastFrameHeld;
    if (i == 0) shown += kFirstFrameExtra;
    delays.push_back(Delay(shown));
  }
  return delays;
}

}  // namespace

void WriteSlideAnimation(const std::filesystem::path& file, HWND window, const std::vector<sim::SlideFrame>& frames) {
  if (frames.empty()) throw std::invalid_argument("a slide animation needs at least one frame");
  const std::vector<std::uint16_t> delays = SlideFrameDelays(frames);
  std::vector<AnimationFrame> pictures;
  for (size_t i = 0; i < frames.size(); ++i)
    pictures.push_back({ScreenPng(ShownWindow{window, frames[i].rect}), delays[i]});
  WritePicture(file, AnimatedPng(pictures));
}

}  // namespace scenario
