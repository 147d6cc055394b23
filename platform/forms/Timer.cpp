/*
 * Runs a TTimer from a window-manager timer on its own utility window: each setter changes one
 * field and calls UpdateTimer, which kills the timer and sets it again only when it is enabled,
 * has a nonzero interval and has a handler. WM_TIMER reaches WndProc through the window's bound
 * method and calls OnTimer.
 */
#include "platform/forms/Timer.h"

#include "platform/forms/Application.h"
#include "platform/forms/Exceptions.h"
#include "platform/forms/PropertyTable.h"

namespace appbar::forms {

namespace {
// Each TTimer has its own window, so one fixed identifier per window is enough.
constexpr UINT_PTR kTimerId = 1;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner), FWindow([this](TMessage& message) { WndProc(message); }) {}

TTimer::~TTimer() { KillTimer(FWindow.Handle(), kTimerId); }

const PropertyTable& TTimer::Properties() {
  static const PropertyTable table{TComponent::Properties(),
                                   {
                                       Property::Boolean("Enabled", true, &TTimer::Enabled, &TTimer::SetEnabled),
                                       Property::Integer("Interval", 1000, &TTimer::Interval, &TTimer::SetInterval),
                                       Property::Event("OnTimer", &TTimer::OnTimer, &TTimer::SetOnTimer),
                                   }};
  return table;
}

void TTimer::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  UpdateTimer();
}

void TTimer::SetInterval(uint32_t value) {
  if (value == FInterval) return;
  FInterval = value;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent value) {
  const bool hadHandler = static_cast<bool>(FOnTimer);
  FOnTimer = std::move(value);
  // Another handler takes over the running period; only gaining or losing one changes the timer.
  if (static_cast<bool>(FOnTimer) != hadHandler) UpdateTimer();
}

void TTimer::UpdateTimer() {
  KillTimer(FWindow.Handle(), kTimerId);
  // Returning after KillTimer leaves the timer stopped, so disabling, an interval of 0 or a
  // cleared handler each stop it.
  if (!FEnabled || FInterval == 0 || !FOnTimer) return;
  if (SetTimer(FWindow.Handle(), kTimerId, FInterval, nullptr) == 0) {
    // Left enabled, the timer would claim to run and turning it on again would change nothing.
    FEnabled = false;
    throw EOutOfResources("Not enough timers available");
  }
}

void TTimer::WndProc(TMessage& message) {
  if (message.Msg != WM_TIMER) {
    message.Result = DefWindowProcW(FWindow.Handle(), message.Msg, message.WParam, message.LParam);
    return;
  }
  try {
    if (FOnTimer) FOnTimer(this);
  } catch (...) {
    // Caught here so that no failure unwinds through the system's message dispatch.
    ApplicationHandleException(this);
  }
}

}  // namespace appbar::forms
