/// @file
/// Colours and drawing objects as the controls use them: a TColor in the
/// platform's COLORREF form, and GDI objects that go with their holder.
#pragma once

#include <memory>
#include <type_traits>

#include "platform/Win32.h"
#include "platform/forms/Colors.h"

namespace appbar::forms {

/// The RGB value a colour stands for now: system colours are looked up.
COLORREF ColorToRGB(TColor color);

/// Deletes a drawing object with DeleteObject.
struct GdiObjectDeleter {
  /// Deletes the object (a GDI handle).
  void operator()(void* object) const noexcept;
};
/// A drawing object this program made (a font, a brush): deleted with its holder.
template <class Handle>
using TOwnedGdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;

/// The brush that paints one colour at a time: the system's own brush for a
/// system colour, else a solid brush made for the colour and kept until the
/// colour changes.
class TColorBrush {
 public:
  /// The brush for a colour; valid until the next call with another colour or the holder's end.
  HBRUSH Handle(TColor color);

 private:
  TColor FColor = clNone;
  HBRUSH FSystemBrush = nullptr;
  TOwnedGdiObject<HBRUSH> FMadeBrush;
};

}  // namespace appbar::forms
