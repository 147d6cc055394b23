/*
 * A label drawn by a system STATIC window that can size itself to its caption. Each change that
 * affects the text's layout calls AdjustBounds, which passes the current bounds back through
 * SetBounds; with AutoSize on, the override replaces them with the size MeasureText reports.
 * ShowAccelChar and WordWrap also change the window's style, so those setters rebuild the window
 * before measuring again. MeasuringContext lends a screen context with the label's font selected
 * for the duration of one measurement.
 */
#include "platform/forms/Label.h"

#include "platform/forms/Menus.h"
#include "platform/forms/PropertyTable.h"
#include "platform/forms/Utf16.h"

namespace appbar::forms {

namespace {
constexpr int32_t kDefaultWidth = 65;
constexpr int32_t kDefaultHeight = 13;

// A context on the screen with a font selected, for measuring text.
class MeasuringContext {
 public:
  // With no screen context FDC stays null, and the destructor then does nothing.
  explicit MeasuringContext(HFONT font) : FDC(GetDC(nullptr)) {
    if (FDC != nullptr && font != nullptr) FPrevious = SelectObject(FDC, font);
  }
  ~MeasuringContext() {
    if (FDC == nullptr) return;
    // The font chosen earlier is put back before the context is released, so the shared screen
    // context does not keep the label's font.
    if (FPrevious != nullptr) SelectObject(FDC, FPrevious);
    ReleaseDC(nullptr, FDC);
  }
  // A copy would release the same context twice.
  MeasuringContext(const MeasuringContext&) = delete;
  MeasuringContext& operator=(const MeasuringContext&) = delete;
  HDC Handle() const noexcept { return FDC; }

 private:
  HDC FDC;
  HGDIOBJ FPrevious = nullptr;
};
}  // namespace

// The override runs here, so with AutoSize on, the 65 by 13 asked for gives way to the caption's
// measured size.
TLabel::TLabel(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, kDefaultWidth, kDefaultHeight); }

const PropertyTable& TLabel::Properties() {
  // Built once, on the first call, on top of TControl's table.
  static const PropertyTable table{
      TControl::Properties(),
      {
          Property::Boolean("AutoSize", true, &TLabel::AutoSize, &TLabel::SetAutoSize),
          Property::String("Caption", "", &TControl::Caption, &TControl::SetCaption),
          Property::Color("Color", clBtnFace, &TControl::Color, &TControl::SetColor),
          Property::Boolean("Enabled", true, &TControl::Enabled, &TControl::SetEnabled),
          Property::Object("Font", &TControl::Font),
          Property::Boolean("ParentFont", true, &TControl::ParentFont, &TControl::SetParentFont),
          Property::Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu),
          Property::Boolean("ShowAccelChar", true, &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar),
          Property::Boolean("Visible", true, &TControl::Visible, &TControl::SetVisible),
          Property::Boolean("WordWrap", false, &TLabel::WordWrap, &TLabel::SetWordWrap),
      }};
  return table;
}

void TLabel::SetShowAccelChar(bool value) {
  if (value == FShowAccelChar) return;
  FShowAccelChar = value;
  // The style comes from CreateParams, so the window is rebuilt; the size is then measured with
  // the new DrawText flags.
  RecreateWnd();
  AdjustBounds();
}

void TLabel::SetAutoSize(bool value) {
  if (value == FAutoSize) return;
  FAutoSize = value;
  AdjustBounds();
}

void TLabel::SetWordWrap(bool value) {
  if (value == FWordWrap) return;
  FWordWrap = value;
  RecreateWnd();
  AdjustBounds();
}

SIZE TLabel::MeasureText(int32_t width) {
  MeasuringContext context(Font().Handle());
  // Without a context nothing can be measured: the width asked for and the current height stand.
  if (context.Handle() == nullptr) return SIZE{width, Height()};
  // With DT_CALCRECT the rectangle is grown to fit the text instead of drawing it; with
  // DT_WORDBREAK the right edge limits each line.
  RECT text{0, 0, width, 0};
  UINT format = DT_CALCRECT | DT_LEFT | DT_EXPANDTABS;
  if (FWordWrap) format |= DT_WORDBREAK;
  if (!FShowAccelChar) format |= DT_NOPREFIX;
  DrawTextW(context.Handle(), ToUtf16Replacing(Caption()).c_str(), -1, &text, format);
  return SIZE{text.right - text.left, text.bottom - text.top};
}

void TLabel::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (FAutoSize) {
    const SIZE text = MeasureText(width);
    // Wrapped text keeps the width it wraps in.
    if (!FWordWrap) width = text.cx;
    // The height always follows the text. For example, a wrapped label 100 wide whose text takes
    // three lines of 13 pixels becomes 100 by 39.
    height = text.cy;
  }
  TWinControl::SetBounds(left, top, width, height);
}

void TLabel::TextChanged() {
  TWinControl::TextChanged();
  AdjustBounds();
}

void TLabel::FontChanged() {
  TWinControl::FontChanged();
  AdjustBounds();
}

void TLabel::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.WinClassName = "STATIC";
  // A label that does not wrap must never break its line, whatever its width.
  params.Style |= FWordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
  // It closes the group of controls before it, so the arrow keys move among those only.
  params.Style |= WS_GROUP;
  // Measuring uses DT_NOPREFIX under the same condition, so the size matches what is shown.
  if (!FShowAccelChar) params.Style |= SS_NOPREFIX;
}

}  // namespace appbar::forms
