// The form framework in one include: the application, forms, their controls,
// timers, menus and the classes that stored layouts may create.
/// @namespace appbar::forms
/// The form framework the bar is built on: components, forms and controls,
/// published properties, stored layouts, the registry and INI files.
#pragma once

#include "platform/forms/Application.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Component.h"
#include "platform/forms/ComponentClasses.h"
#include "platform/forms/Control.h"
#include "platform/forms/Events.h"
#include "platform/forms/Exceptions.h"
#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menus.h"
#include "platform/forms/PropertyTable.h"
#include "platform/forms/PublishedFields.h"
#include "platform/forms/PublishedMethods.h"
#include "platform/forms/StandardClasses.h"
#include "platform/forms/Timer.h"
