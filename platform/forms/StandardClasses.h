/// @file
/// The framework's classes that stored layouts may create: TCheckBox, TLabel,
/// TTimer, TPopupMenu and TMenuItem. A program adds its own (a component of
/// its forms) to the same registry:
/// @code
///   TComponentClasses classes = StandardClasses();
///   classes.Register<TAppBar>("TAppBar");
/// @endcode
#pragma once

#include "platform/forms/ComponentClasses.h"

namespace appbar::forms {

/// Registers those classes in a registry of component classes.
void RegisterStandardClasses(TComponentClasses& classes);
/// A new registry holding those classes.
TComponentClasses StandardClasses();

}  // namespace appbar::forms
