// The options of a bar as plain values, with the one default each option has.
// appbar::DesktopBar takes them whole; TAppBar starts its option objects and
// published defaults from the same values.
//
// Sizes are design units: pixels at 96 DPI, scaled to the DPI of the monitor
// the bar is on.
#pragma once

#include <cstdint>

namespace appbar {

// Ordinals 0 to 3 are the shell's edge numbers; the ordinals are also those
// the settings stores keep.
enum class Placement : std::uint8_t { Left, Top, Right, Bottom, Float };

// When the caption or the taskbar button shows.
enum class Shown : std::uint8_t { WhileFloating, Always, Never };

// The placements a person may give the bar by dragging it; code may place it anywhere.
struct AllowedPlacements {
  bool left = true;
  bool top = true;
  bool right = true;
  bool bottom = true;
  bool floating = true;
};

// The thickness of a docked bar and its limits. Whatever they say, a docked
// bar stays thick enough to be reached and sized, and no thicker than half the
// screen across its edge.
struct DockedSize {
  std::uint16_t width = 32;   // docked left or right
  std::uint16_t height = 32;  // docked top or bottom
  std::uint16_t minWidth = 0;
  std::uint16_t maxWidth = 400;
  std::uint16_t minHeight = 0;
  std::uint16_t maxHeight = 300;
};

// Size limits of the floating window; 0 is no limit. The window stays within
// the work area of its monitor whatever they say.
struct FloatLimits {
  bool enabled = false;
  std::uint16_t minWidth = 0;
  std::uint16_t maxWidth = 0;
  std::uint16_t minHeight = 0;
  std::uint16_t maxHeight = 0;
};

// A docked bar is sized on its inner border in whole steps.
struct SizingSteps {
  bool enabled = true;  // off: a docked bar cannot be sized
  std::uint16_t horizontal = 1;
  std::uint16_t vertical = 1;
};

// An auto-hide bar slides out and in over this time when windows are dragged
// with their contents.
struct Sliding {
  bool enabled = true;
  std::uint16_t milliseconds = 200;  // a slide holds the program; at most a second is slid
};

struct Options {
  // Where the bar starts.
  Placement placement = Placement::Float;
  // Docked, the bar hides behind its edge and slides out under the mouse.
  bool autoHide = false;
  // A hidden bar keeps within the work area: beside the taskbar, not under it.
  bool hideWithinWorkArea = false;
  bool alwaysOnTop = true;
  AllowedPlacements allowed;
  Shown caption = Shown::WhileFloating;
  Shown taskbarButton = Shown::WhileFloating;
  DockedSize docked;
  FloatLimits floatLimits;
  SizingSteps sizing;
  Sliding sliding;
};

// The defaults, for code that keeps them elsewhere.
inline constexpr Options kDefaultOptions{};

}  // namespace appbar
