// TTimer: fires OnTimer every Interval milliseconds while Enabled, from a
// window-manager timer on its own utility window. The timer is set again only
// when Enabled, Interval or the presence of a handler changes, so re-enabling
// an enabled timer does not restart its period. When the platform has no timer
// left, enabling raises EOutOfResources "Not enough timers available" and the
// timer stays disabled, so a later attempt tries again.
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
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  std::string_view ClassName() const override { return "TTimer"; }
  static const PropertyTable& Properties();
  const PropertyTable& PublishedProperties() const override { return Properties(); }

  bool Enabled() const noexcept { return FEnabled; }
  void SetEnabled(bool value);
  // Milliseconds; 0 stops the timer.
  uint32_t Interval() const noexcept { return FInterval; }
  void SetInterval(uint32_t value);
  const TNotifyEvent& OnTimer() const noexcept { return FOnTimer; }
  void SetOnTimer(TNotifyEvent value);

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
