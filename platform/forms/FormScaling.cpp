// A form designed at 96 DPI, drawn at its window's DPI: when the window is
// made on a monitor of another DPI or comes to one (WM_DPICHANGED), the
// controls' positions and sizes and the fonts are scaled from the DPI they are
// at to the new one. Scaled up and back they return to their design values:
// each step rounds to the nearest pixel, off by less than half a pixel.
#include "platform/forms/Form.h"

namespace appbar::forms {

namespace {

int32_t Scaled(int32_t value, int32_t to, int32_t from) { return MulDiv(value, to, from); }

void ScaleFont(TFont& font, int32_t to, int32_t from) { font.SetHeight(Scaled(font.Height(), to, from)); }

void ScaleChildren(const TWinControl& container, int32_t to, int32_t from) {
  for (int i = 0; i < container.ControlCount(); ++i) {
    TControl* control = container.Controls(i);
    control->SetBounds(Scaled(control->Left(), to, from), Scaled(control->Top(), to, from),
                       Scaled(control->Width(), to, from), Scaled(control->Height(), to, from));
    // A control with its parent's font takes the scaled one from it.
    if (!control->ParentFont()) ScaleFont(control->Font(), to, from);
    if (const auto* inner = dynamic_cast<const TWinControl*>(control)) ScaleChildren(*inner, to, from);
  }
}

}  // namespace

void TForm::ChangeDpi(int32_t dpi, const RECT& bounds) {
  const int32_t from = FCurrentDpi;
  if (dpi > 0 && dpi != from) {
    FCurrentDpi = dpi;
    ScaleFont(Font(), dpi, from);
    ScaleChildren(*this, dpi, from);
  }
  SetBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
}

void TForm::FollowWindowDpi() {
  const auto dpi = static_cast<int32_t>(GetDpiForWindow(Handle()));
  if (dpi <= 0 || dpi == FCurrentDpi) return;
  // Made on a monitor of another DPI: the form grows from its top left corner.
  const RECT bounds{Left(), Top(), Left() + Scaled(Width(), dpi, FCurrentDpi),
                    Top() + Scaled(Height(), dpi, FCurrentDpi)};
  // Text does not scale in step with the DPI (each character's width is
  // rounded at its size): a new form that held its labels widens if their
  // font at this DPI needs it. A form already shown keeps its scaled size
  // when it changes DPI, as its user sees it elsewhere.
  const bool heldLabels = HoldsLabels(Width());
  ChangeDpi(dpi, bounds);
  if (heldLabels) WidenForLabels();
}

}  // namespace appbar::forms
