/// @class appbar::forms::TTimer
/// TTimer: fires OnTimer every Interval milliseconds while Enabled, from a
/// window-manager timer on its own utility window. The timer is set again only
/// when Enabled, Interval or the presence of a handler changes, so re-enabling
/// an enabled timer does not restart its period. When the platform has no timer
/// left, enabling raises EOutOfResources "Not enough timers available" and the
/// timer stays disabled, so a later attempt tries again.
/// A failure that escapes OnTimer goes to Application's exception handler.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/forms/Component.h"
#include "platform/forms/Events.h"
#include "platform/forms/Message.h"
#include "platform/forms/UtilityWindow.h"

namespace appbar::forms {

class TTimer : public TComponent {
 public:
  /// An enabled timer of 1000 ms without a handler, owned (and freed) by owner.
  explicit TTimer(TComponent* owner);
  /// Kills the window-manager timer.
  ~TTimer() override;

  /// The class name layouts know the component by.
  std::string_view ClassName() const override { return "TTimer"; }
  /// The published properties: those of TComponent, Enabled, Interval and OnTimer.
  static const PropertyTable& Properties();
  /// The same table, through the object.
  const PropertyTable& PublishedProperties() const override { return Properties(); }

  /// Whether the timer runs (given an interval and a handler); true at first.
  ///@{
  bool Enabled() const noexcept { return FEnabled; }
  void SetEnabled(bool value);
  ///@}
  /// Milliseconds; 0 stops the timer.
  ///@{
  uint32_t Interval() const noexcept { return FInterval; }
  void SetInterval(uint32_t value);
  ///@}
  /// The handler fired at each period, with the timer as sender; no handler, no timer.
  ///@{
  const TNotifyEvent& OnTimer() const noexcept { return FOnTimer; }
  void SetOnTimer(TNotifyEvent value);
  ///@}

 private:
  // Stops the window-manager timer and sets it again when the timer should run.
  void UpdateTimer();
  void WndProc(TMessage& message);

  bool FEnabled = true;
  uint32_t FInterval = 1000;
  TNotifyEvent FOnTimer;
  TUtilityWindow FWindow;
};

}  // namespace appbar::forms
