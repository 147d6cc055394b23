/*
 * Fills a registry of component classes with the framework's five standard classes, either into a
 * registry given or into a new one.
 */
#include "platform/forms/StandardClasses.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Timer.h"

namespace appbar::forms {

void RegisterStandardClasses(TComponentClasses& classes) {
  // Each name should match the class's ClassName, as TTimer's "TTimer" does.
  classes.Register<TCheckBox>("TCheckBox");
  classes.Register<TLabel>("TLabel");
  classes.Register<TTimer>("TTimer");
  classes.Register<TPopupMenu>("TPopupMenu");
  classes.Register<TMenuItem>("TMenuItem");
}

TComponentClasses StandardClasses() {
  TComponentClasses classes;
  RegisterStandardClasses(classes);
  return classes;
}

}  // namespace appbar::forms
