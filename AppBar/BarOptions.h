/// @file
/// The options of a bar as plain values, with the one default each option has.
/// appbar::DesktopBar takes them whole; TAppBar starts its option objects and
/// published defaults from the same values.
///
/// Sizes are design units: pixels at 96 DPI, scaled to the DPI of the monitor
/// the bar is on.
#pragma once

#include <cstdint>

namespace appbar {

/// Ordinals 0 to 3 are the shell's edge numbers; the ordinals are also those
/// the settings stores keep.
enum class Placement : std::uint8_t { Left, Top, Right, Bottom, Float };

/// When the caption or the taskbar button shows.
enum class Shown : std::uint8_t { WhileFloating, Always, Never };

/// The placements a person may give the bar by dragging it; code may place it anywhere.
struct AllowedPlacements {
  bool left = true;      ///< docked on the left edge
  bool top = true;       ///< docked on the top edge
  bool right = true;     ///< docked on the right edge
  bool bottom = true;    ///< docked on the bottom edge
  bool floating = true;  ///< floating
};

/// The thickness of a docked bar and its limits. Whatever they say, a docked
/// bar stays thick enough to be reached and sized, and no thicker than half the
/// screen across its edge.
struct DockedSize {
  std::uint16_t width = 32;       ///< docked left or right
  std::uint16_t height = 32;      ///< docked top or bottom
  std::uint16_t minWidth = 0;     ///< least thickness docked left or right
  std::uint16_t maxWidth = 400;   ///< most thickness docked left or right
  std::uint16_t minHeight = 0;    ///< least thickness docked top or bottom
  std::uint16_t maxHeight = 300;  ///< most thickness docked top or bottom
};

/// Size limits of the floating window; 0 is no limit. The window stays within
/// the work area of its monitor whatever they say.
struct FloatLimits {
  bool enabled = false;         ///< off: the limits are kept but not applied
  std::uint16_t minWidth = 0;   ///< least width
  std::uint16_t maxWidth = 0;   ///< most width
  std::uint16_t minHeight = 0;  ///< least height
  std::uint16_t maxHeight = 0;  ///< most height
};

/// A docked bar is sized on its inner border in whole steps.
struct SizingSteps {
  bool enabled = true;           ///< off: a docked bar cannot be sized
  std::uint16_t horizontal = 1;  ///< the step of a bar docked left or right
  std::uint16_t vertical = 1;    ///< the step of a bar docked top or bottom
};

/// An auto-hide bar slides out and in over this time when windows are dragged
/// with their contents.
struct Sliding {
  bool enabled = true;               ///< off: the bar moves at once
  std::uint16_t milliseconds = 200;  ///< a slide holds the program; at most a second is slid
};

/// Everything a bar is set up with; each field starts at its default.
struct Options {
  /// Where the bar starts.
  Placement placement = Placement::Float;
  /// Docked, the bar hides behind its edge and slides out under the mouse.
  bool autoHide = false;
  /// A hidden bar keeps within the work area: beside the taskbar, not under it.
  bool hideWithinWorkArea = false;
  bool alwaysOnTop = true;                     ///< the window stays above others
  AllowedPlacements allowed;                   ///< where a drag may take it
  Shown caption = Shown::WhileFloating;        ///< when the window's caption shows
  Shown taskbarButton = Shown::WhileFloating;  ///< when the program's taskbar button shows
  DockedSize docked;                           ///< docked thickness and its limits
  FloatLimits floatLimits;                     ///< floating size limits
  SizingSteps sizing;                          ///< sizing on the inner border
  Sliding sliding;                             ///< the slide of an auto-hide bar
};

/// The defaults, for code that keeps them elsewhere.
inline constexpr Options kDefaultOptions{};

}  // namespace appbar
