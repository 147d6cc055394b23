// The bar's reactions to the messages of its form, its utility window and the
// application window.
#include "AppBar/AppBar.h"

// The bar's message handling lives here; until it does, each message takes the base route.
void TAppBar::BeforeFormMessage(TMessage& message, bool& handled) {
  TAppBarAppHookComponent::BeforeFormMessage(message, handled);
}

void TAppBar::AfterFormMessage(TMessage& message) { TAppBarAppHookComponent::AfterFormMessage(message); }

void TAppBar::UtilityWndProc(TMessage& message) { TAppBarAppHookComponent::UtilityWndProc(message); }

void TAppBar::BeforeAppMessage(TMessage& message, bool& handled) {
  TAppBarAppHookComponent::BeforeAppMessage(message, handled);
}
