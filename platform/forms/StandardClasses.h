// The framework's classes that stored layouts may create: TCheckBox, TLabel,
// TTimer, TPopupMenu and TMenuItem. A program adds its own (a component of
// its forms) to the same registry:
//   TComponentClasses classes = StandardClasses();
//   classes.Register<TAppBar>("TAppBar");
#pragma once

#include "platform/forms/ComponentClasses.h"

namespace appbar::forms {

void RegisterStandardClasses(TComponentClasses& classes);
TComponentClasses StandardClasses();

}  // namespace appbar::forms
