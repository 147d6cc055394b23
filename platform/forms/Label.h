/// @class appbar::forms::TLabel
/// TLabel: a line of text on a form, in its own font and colour (the demo's
/// red "new!"). Its window is a STATIC of the system, which the mouse passes
/// through to the form beneath; the text and background colours are handed out
/// when the window asks its parent with WM_CTLCOLORSTATIC.
/// With AutoSize (the default) the label takes the size its text needs in the
/// font the system gives it, at the form's DPI, so no word is cut off; with
/// WordWrap as well it keeps its width and grows down to the lines it wraps to.
#pragma once

#include <string_view>

#include "platform/forms/Control.h"

namespace appbar::forms {

class TLabel : public TWinControl {
 public:
  /// A label of 65 by 13 pixels, sized to its text with AutoSize, outside the tab order.
  explicit TLabel(TComponent* owner);

  std::string_view ClassName() const override { return "TLabel"; }
  /// The published properties of TControl, and AutoSize, Caption, Color, Enabled, Font, ParentFont,
  /// PopupMenu, ShowAccelChar, Visible and WordWrap.
  static const PropertyTable& Properties();
  /// The table of the object's actual class.
  const PropertyTable& PublishedProperties() const override { return Properties(); }

  /// Whether "&" marks an access letter (else it shows as it is).
  ///@{
  bool ShowAccelChar() const noexcept { return FShowAccelChar; }
  void SetShowAccelChar(bool value);
  ///@}
  /// Whether the label takes the size its text needs; true at first.
  ///@{
  bool AutoSize() const noexcept { return FAutoSize; }
  void SetAutoSize(bool value);
  ///@}
  /// Breaks the text between words to keep within the label's width.
  ///@{
  bool WordWrap() const noexcept { return FWordWrap; }
  void SetWordWrap(bool value);
  ///@}

  /// With AutoSize, the size asked for gives way to the one the text needs.
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  bool TakesTabOrder() const override { return false; }
  void TextChanged() override;
  void FontChanged() override;

 private:
  // The text's size in the label's font, wrapped within `width` with WordWrap.
  SIZE MeasureText(int32_t width);
  void AdjustBounds() { SetBounds(Left(), Top(), Width(), Height()); }

  bool FShowAccelChar = true;
  bool FAutoSize = true;
  bool FWordWrap = false;
};

}  // namespace appbar::forms
