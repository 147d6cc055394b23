#include "platform/forms/Label.h"

#include "platform/forms/Menus.h"
#include "platform/forms/PropertyTable.h"

namespace {
constexpr int32_t kDefaultWidth = 65;
constexpr int32_t kDefaultHeight = 13;
}  // namespace

TLabel::TLabel(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, kDefaultWidth, kDefaultHeight); }

const PropertyTable& TLabel::Properties() {
  static const PropertyTable table{
      TControl::Properties(),
      {
          Property::String("Caption", "", &TControl::Caption, &TControl::SetCaption),
          Property::Color("Color", clBtnFace, &TControl::Color, &TControl::SetColor),
          Property::Boolean("Enabled", true, &TControl::Enabled, &TControl::SetEnabled),
          Property::Object("Font", &TControl::Font),
          Property::Boolean("ParentFont", true, &TControl::ParentFont, &TControl::SetParentFont),
          Property::Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu),
          Property::Boolean("ShowAccelChar", true, &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar),
          Property::Boolean("Visible", true, &TControl::Visible, &TControl::SetVisible),
      }};
  return table;
}

void TLabel::SetShowAccelChar(bool value) {
  if (value == FShowAccelChar) return;
  FShowAccelChar = value;
  RecreateWnd();
}

void TLabel::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.WinClassName = "STATIC";
  params.Style |= SS_LEFT;
  if (!FShowAccelChar) params.Style |= SS_NOPREFIX;
}
