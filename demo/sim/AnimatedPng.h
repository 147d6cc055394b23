// An animated PNG file made of still PNG files of one size: the first still
// is the picture a viewer without animation shows, and every still is a frame
// shown for its own delay, the whole animation played over and over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace scenario {

struct AnimationFrame {
  std::string png;        // a whole PNG file
  std::uint16_t delayMs;  // how long the frame shows
};

// The animated PNG's bytes. std::invalid_argument when there is no frame, a
// frame is no readable PNG, or the frames differ in size or pixel format.
std::string AnimatedPng(const std::vector<AnimationFrame>& frames);

}  // namespace scenario
