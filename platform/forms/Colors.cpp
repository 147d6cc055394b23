/*
 * Converts between TColor values and the identifiers that layouts write for them. One constant
 * table is searched from the front in both directions.
 */
#include "platform/forms/Colors.h"

#include <array>

#include "platform/forms/Identifiers.h"

namespace appbar::forms {

namespace {
// One table row: a colour value and the identifier written for it.
struct NamedColor {
  TColor Color;
  std::string_view Name;
};

// The first match wins in both directions. If two rows held the same colour value, ColorToIdent
// would answer the earlier row's name.
constexpr std::array kNamedColors{
    NamedColor{clBlack, "clBlack"},
    NamedColor{clMaroon, "clMaroon"},
    NamedColor{clGreen, "clGreen"},
    NamedColor{clOlive, "clOlive"},
    NamedColor{clNavy, "clNavy"},
    NamedColor{clPurple, "clPurple"},
    NamedColor{clTeal, "clTeal"},
    NamedColor{clGray, "clGray"},
    NamedColor{clSilver, "clSilver"},
    NamedColor{clRed, "clRed"},
    NamedColor{clLime, "clLime"},
    NamedColor{clYellow, "clYellow"},
    NamedColor{clBlue, "clBlue"},
    NamedColor{clFuchsia, "clFuchsia"},
    NamedColor{clAqua, "clAqua"},
    NamedColor{clWhite, "clWhite"},
    NamedColor{clScrollBar, "clScrollBar"},
    NamedColor{clBackground, "clBackground"},
    NamedColor{clActiveCaption, "clActiveCaption"},
    NamedColor{clInactiveCaption, "clInactiveCaption"},
    NamedColor{clMenu, "clMenu"},
    NamedColor{clWindow, "clWindow"},
    NamedColor{clWindowFrame, "clWindowFrame"},
    NamedColor{clMenuText, "clMenuText"},
    NamedColor{clWindowText, "clWindowText"},
    NamedColor{clCaptionText, "clCaptionText"},
    NamedColor{clActiveBorder, "clActiveBorder"},
    NamedColor{clInactiveBorder, "clInactiveBorder"},
    NamedColor{clAppWorkSpace, "clAppWorkSpace"},
    NamedColor{clHighlight, "clHighlight"},
    NamedColor{clHighlightText, "clHighlightText"},
    NamedColor{clBtnFace, "clBtnFace"},
    NamedColor{clBtnShadow, "clBtnShadow"},
    NamedColor{clGrayText, "clGrayText"},
    NamedColor{clBtnText, "clBtnText"},
    NamedColor{clInactiveCaptionText, "clInactiveCaptionText"},
    NamedColor{clBtnHighlight, "clBtnHighlight"},
    NamedColor{cl3DDkShadow, "cl3DDkShadow"},
    NamedColor{cl3DLight, "cl3DLight"},
    NamedColor{clInfoText, "clInfoText"},
    NamedColor{clInfoBk, "clInfoBk"},
    NamedColor{clNone, "clNone"},
    NamedColor{clDefault, "clDefault"},
};
}  // namespace

// Matches through SameText, the comparison FindComponent uses to ignore case, so "clred" yields
// clRed. An unknown name yields nullopt rather than a colour.
std::optional<TColor> IdentToColor(std::string_view identifier) noexcept {
  for (const NamedColor& named : kNamedColors) {
    if (SameText(named.Name, identifier)) return named.Color;
  }
  return std::nullopt;
}

// A colour with no row, such as an arbitrary RGB value, yields an empty view. The caller must then
// write the colour some other way.
std::string_view ColorToIdent(TColor color) noexcept {
  for (const NamedColor& named : kNamedColors) {
    if (named.Color == color) return named.Name;
  }
  return {};
}

}  // namespace appbar::forms
