/// @class appbar::forms::TCheckBox
/// TCheckBox: a box the user ticks. Setting a new State (or Checked) in code
/// updates the box and fires OnClick at once; setting the state it has does
/// nothing. A user's click moves it on to the next state, fires OnClick, and
/// gives the box the keyboard focus. Its window is a BUTTON of the system.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/forms/Control.h"
#include "platform/forms/EnumType.h"

namespace appbar::forms {

/// The states of a check box: unticked, ticked, grayed.
enum class TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };
/// The names of the check box states, as layouts write them.
///@{
inline constexpr std::string_view CheckBoxStateNames[] = {"cbUnchecked", "cbChecked", "cbGrayed"};
inline constexpr EnumType CheckBoxStateType{"TCheckBoxState", CheckBoxStateNames};
///@}

class TCheckBox : public TWinControl {
 public:
  /// A box of 97 by 17 pixels, unticked, in the tab order with a tab stop.
  explicit TCheckBox(TComponent* owner);

  std::string_view ClassName() const override { return "TCheckBox"; }
  /// The published properties of TControl, and AllowGrayed, Caption, Checked (not stored), Color,
  /// Enabled, Font, ParentFont, PopupMenu, State, TabOrder, TabStop, Visible and OnClick.
  static const PropertyTable& Properties();
  /// The table of the object's actual class.
  const PropertyTable& PublishedProperties() const override { return Properties(); }

  /// The box's state; a new one updates the box and fires OnClick.
  ///@{
  TCheckBoxState State() const noexcept { return FState; }
  void SetState(TCheckBoxState value);
  ///@}
  /// Whether the state is cbChecked; setting it sets cbChecked or cbUnchecked.
  ///@{
  bool Checked() const noexcept { return FState == TCheckBoxState::cbChecked; }
  void SetChecked(bool value) { SetState(value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked); }
  ///@}
  /// Whether a click may lead to cbGrayed (unticked, ticked, grayed, round again).
  ///@{
  bool AllowGrayed() const noexcept { return FAllowGrayed; }
  void SetAllowGrayed(bool value) { FAllowGrayed = value; }
  ///@}

  /// The state a click leads to.
  void Toggle();

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  bool CommandNotify(WORD code) override;

 private:
  TCheckBoxState FState = TCheckBoxState::cbUnchecked;
  bool FAllowGrayed = false;
};

}  // namespace appbar::forms
