// TCheckBox: a box the user ticks. Setting a new State (or Checked) in code
// updates the box and fires OnClick at once; setting the state it has does
// nothing. A user's click moves it on to the next state, fires OnClick, and
// gives the box the keyboard focus. Its window is a BUTTON of the system.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/forms/Control.h"
#include "platform/forms/EnumType.h"

namespace appbar::forms {

enum class TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };
inline constexpr std::string_view CheckBoxStateNames[] = {"cbUnchecked", "cbChecked", "cbGrayed"};
inline constexpr EnumType CheckBoxStateType{"TCheckBoxState", CheckBoxStateNames};

class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* owner);

  std::string_view ClassName() const override { return "TCheckBox"; }
  static const PropertyTable& Properties();
  const PropertyTable& PublishedProperties() const override { return Properties(); }

  TCheckBoxState State() const noexcept { return FState; }
  void SetState(TCheckBoxState value);
  bool Checked() const noexcept { return FState == TCheckBoxState::cbChecked; }
  void SetChecked(bool value) { SetState(value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked); }
  // Whether a click may lead to cbGrayed (unticked, ticked, grayed, round again).
  bool AllowGrayed() const noexcept { return FAllowGrayed; }
  void SetAllowGrayed(bool value) { FAllowGrayed = value; }

  // The state a click leads to.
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
