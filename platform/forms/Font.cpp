/*
 * Keeps a font's four values and the platform font object made from them. Each setter, and Assign,
 * stores new values and calls Changed, which drops the cached object and runs OnChange. The next
 * Handle call rebuilds the object from the current values.
 */
#include "platform/forms/Font.h"

#include <algorithm>
#include <utility>

#include "platform/forms/PropertyTable.h"
#include "platform/forms/Utf16.h"

namespace appbar::forms {

const PropertyTable& TFont::Properties() {
  // Built once, on first call; TPersistent's properties come before these four.
  static const PropertyTable table{
      TPersistent::Properties(),
      {
          Property::Color("Color", clWindowText, &TFont::Color, &TFont::SetColor),
          Property::Integer("Height", kDefaultFontHeight, &TFont::Height, &TFont::SetHeight),
          Property::String("Name", kDefaultFontName, &TFont::Name, &TFont::SetName),
          Property::Set("Style", FontStyleType, TFontStyles{}, &TFont::Style, &TFont::SetStyle),
      }};
  return table;
}

void TFont::SetColor(TColor value) {
  // An equal value returns early, so a listener never hears of a non-change and the font object is
  // kept.
  if (value == FColor) return;
  FColor = value;
  Changed();
}

void TFont::SetHeight(int32_t value) {
  if (value == FHeight) return;
  FHeight = value;
  Changed();
}

void TFont::SetName(std::string_view value) {
  if (value == FName) return;
  FName = value;
  Changed();
}

void TFont::SetStyle(TFontStyles value) {
  if (value == FStyle) return;
  FStyle = value;
  Changed();
}

void TFont::Assign(const TFont& source) {
  if (&source == this) return;
  FColor = source.FColor;
  FHeight = source.FHeight;
  FName = source.FName;
  FStyle = source.FStyle;
  Changed();
}

HFONT TFont::Handle() {
  if (!FHandle) {
    LOGFONTW font{};
    font.lfHeight = FHeight;
    font.lfWeight = FStyle.Contains(TFontStyle::fsBold) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = FStyle.Contains(TFontStyle::fsItalic) ? 1 : 0;
    font.lfUnderline = FStyle.Contains(TFontStyle::fsUnderline) ? 1 : 0;
    font.lfStrikeOut = FStyle.Contains(TFontStyle::fsStrikeOut) ? 1 : 0;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH;
    // A name longer than the field is cut, as the system reads no more of it.
    const WideString face = ToUtf16Replacing(FName);
    // At most LF_FACESIZE - 1 characters are copied into the zeroed field, so the name always ends
    // with a terminator.
    std::copy_n(face.data(), std::min(face.size(), static_cast<size_t>(LF_FACESIZE - 1)), font.lfFaceName);
    FHandle.reset(CreateFontIndirectW(&font));
  }
  return FHandle.get();
}

void TFont::Changed() {
  // Kept until the listener has handed the new font out.
  TOwnedGdiObject<HFONT> previous = std::move(FHandle);
  // The old object is freed when `previous` goes out of scope, after this call.
  if (OnChange) OnChange();
}

}  // namespace appbar::forms
