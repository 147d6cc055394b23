/// @class appbar::forms::TFont
/// TFont: the font of a form or control, with its published Color, Height,
/// Name and Style, and the platform font object made from them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Win32.h"
#include "platform/forms/Colors.h"
#include "platform/forms/DrawingObjects.h"
#include "platform/forms/EnumType.h"
#include "platform/forms/Persistent.h"
#include "platform/forms/Set.h"

namespace appbar::forms {

/// The styles a font may have.
enum class TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
/// The names of the font styles, as layouts write them.
///@{
inline constexpr std::string_view FontStyleNames[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
inline constexpr EnumType FontStyleType{"TFontStyle", FontStyleNames};
///@}
/// A font's set of styles.
using TFontStyles = TSet<TFontStyle>;

/// The user-interface font of the classic 96 pixels-per-inch desktop.
///@{
inline constexpr int32_t kDefaultFontHeight = -11;
inline constexpr std::string_view kDefaultFontName = "MS Sans Serif";
///@}

class TFont : public TPersistent {
 public:
  TFont() = default;
  /// The class name layouts know the object by.
  std::string_view ClassName() const override { return "TFont"; }
  /// The published properties: Color, Height, Name and Style.
  static const PropertyTable& Properties();
  /// The table of the object's actual class.
  const PropertyTable& PublishedProperties() const override { return Properties(); }

  /// The text colour; clWindowText at first.
  ///@{
  TColor Color() const noexcept { return FColor; }
  void SetColor(TColor value);
  ///@}
  /// Character height in pixels, negative as the platform takes it (-11 is 8 points at 96 pixels per inch).
  ///@{
  int32_t Height() const noexcept { return FHeight; }
  void SetHeight(int32_t value);
  ///@}
  /// The typeface name; "MS Sans Serif" at first.
  ///@{
  const std::string& Name() const noexcept { return FName; }
  void SetName(std::string_view value);
  ///@}
  /// The styles; none at first.
  ///@{
  TFontStyles Style() const noexcept { return FStyle; }
  void SetStyle(TFontStyles value);
  ///@}

  /// Takes all of source's values, with one change notification.
  void Assign(const TFont& source);

  /// The font object for these values, made on first use and again after a
  /// change; null when the platform refuses it (the system font then serves).
  HFONT Handle();

  /// Runs after every change, while the previous font object still exists,
  /// so a window can be given the new one before the old one goes.
  std::function<void()> OnChange;

 private:
  void Changed();

  TColor FColor = clWindowText;
  int32_t FHeight = kDefaultFontHeight;
  std::string FName{kDefaultFontName};
  TFontStyles FStyle;
  TOwnedGdiObject<HFONT> FHandle;
};

}  // namespace appbar::forms
