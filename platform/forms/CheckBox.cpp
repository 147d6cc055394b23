/*
 * A check box built on the system BUTTON class. The control keeps the state in FState and pushes
 * it to the window with BM_SETCHECK whenever the state changes or the window is made. A user's
 * click reaches the parent window as WM_COMMAND with BN_CLICKED, and the parent's WndProc routes
 * it back here through CommandNotify. From there the path is CommandNotify, then Toggle, then
 * SetState, and SetState fires Click. The property table extends TControl's table.
 */
#include "platform/forms/CheckBox.h"

#include "platform/forms/Menus.h"
#include "platform/forms/PropertyTable.h"

namespace appbar::forms {

namespace {
constexpr int32_t kDefaultWidth = 97;
constexpr int32_t kDefaultHeight = 17;

// Maps a state to its BM_SETCHECK value. Any value outside the three named states falls to
// BST_UNCHECKED.
WPARAM ButtonCheckOf(TCheckBoxState state) {
  switch (state) {
    case TCheckBoxState::cbChecked: return BST_CHECKED;
    case TCheckBoxState::cbGrayed: return BST_INDETERMINATE;
    default: return BST_UNCHECKED;
  }
}
}  // namespace

// No window exists yet, so SetBounds only stores the size and SetTabStop only sets the field. Both
// reach the window later through CreateParams.
TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, kDefaultWidth, kDefaultHeight);
  SetTabStop(true);
}

// Built once, on the first call, as a function-local static. Checked is not stored, so a layout
// carries the state only once, as State, and can also keep cbGrayed.
const PropertyTable& TCheckBox::Properties() {
  static const PropertyTable table{
      TControl::Properties(),
      {
          Property::Boolean("AllowGrayed", false, &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed),
          Property::String("Caption", "", &TControl::Caption, &TControl::SetCaption),
          // State is what layouts keep.
          Property::Boolean("Checked", false, &TCheckBox::Checked, &TCheckBox::SetChecked).NotStored(),
          Property::Color("Color", clBtnFace, &TControl::Color, &TControl::SetColor),
          Property::Boolean("Enabled", true, &TControl::Enabled, &TControl::SetEnabled),
          Property::Object("Font", &TControl::Font),
          Property::Boolean("ParentFont", true, &TControl::ParentFont, &TControl::SetParentFont),
          Property::Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu),
          Property::Enumeration("State", CheckBoxStateType, TCheckBoxState::cbUnchecked, &TCheckBox::State,
                                &TCheckBox::SetState),
          Property::Integer("TabOrder", -1, &TWinControl::TabOrder, &TWinControl::SetTabOrder),
          Property::Boolean("TabStop", true, &TWinControl::TabStop, &TWinControl::SetTabStop),
          Property::Boolean("Visible", true, &TControl::Visible, &TControl::SetVisible),
          Property::Event("OnClick", &TControl::OnClick),
      }};
  return table;
}

// Setting the current state returns early and fires no OnClick. Click fires even while no window
// exists, for example while a layout is read. The window, once it exists, gets the state from
// CreateWnd.
void TCheckBox::SetState(TCheckBoxState value) {
  if (value == FState) return;
  FState = value;
  if (HandleAllocated()) SendMessage(Handle(), BM_SETCHECK, ButtonCheckOf(FState), 0);
  Click();
}

// With AllowGrayed false the cycle is unchecked, checked, unchecked. With it true the cycle is
// unchecked, grayed, checked, unchecked. A box left grayed after AllowGrayed is turned off still
// goes on to checked.
void TCheckBox::Toggle() {
  switch (FState) {
    case TCheckBoxState::cbUnchecked:
      SetState(FAllowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbChecked);
      break;
    case TCheckBoxState::cbChecked: SetState(TCheckBoxState::cbUnchecked); break;
    case TCheckBoxState::cbGrayed: SetState(TCheckBoxState::cbChecked); break;
  }
}

void TCheckBox::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.WinClassName = "BUTTON";
  // The box's state is the control's own: the button only shows it.
  params.Style |= BS_3STATE;
}

// The new window learns the state, including one set before it existed or kept across RecreateWnd.
void TCheckBox::CreateWnd() {
  TWinControl::CreateWnd();
  SendMessage(Handle(), BM_SETCHECK, ButtonCheckOf(FState), 0);
}

// Answering true tells the parent's WndProc that the WM_COMMAND was handled, so it skips
// DefaultHandler. Any other notification code answers false and goes on to the default handling.
bool TCheckBox::CommandNotify(WORD code) {
  if (code != BN_CLICKED) return false;
  Toggle();
  return true;
}

}  // namespace appbar::forms
