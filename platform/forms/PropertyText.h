/// @file
/// Published property values in the layout syntax: what a stored layout or a
/// property path write gives a property, and what the writer stores for it.
#pragma once

#include "platform/forms/Component.h"
#include "platform/forms/LayoutSyntax.h"
#include "platform/forms/Property.h"

namespace appbar::forms {

/// The value a layout value gives a scalar property; EPropertyError when it does not fit.
PropertyValue ScalarFromLayout(const Property& property, const TPersistent& target, const LayoutValue& value);
/// The component a reference names: root itself or one of root's components;
/// nil gives nullptr. EPropertyError for an unknown or unfit component.
TComponent* ReferenceFromLayout(const Property& property, const TPersistent& target, const LayoutValue& value,
                                TComponent& root);
/// The published method of root an event value names; nil gives nullptr.
/// EPropertyError for an unknown method or one whose parameters differ from the event's.
const PublishedMethod* MethodFromLayout(const Property& property, const TPersistent& target, const LayoutValue& value,
                                        const TComponent& root);

/// Gives the property the value now, through its setter; references and method
/// names are looked up in root.
void AssignLayoutValue(const Property& property, TPersistent& target, const LayoutValue& value, TComponent& root);

/// The property's current value as a layout stores it; EPropertyError for a
/// value that could not be read back (an ordinal without identifier, an unnamed
/// component, a handler not bound by a method name).
LayoutValue CurrentLayoutValue(const Property& property, const TPersistent& target);
/// True when the property holds its stored default (a null reference, an
/// unassigned event), which layouts omit.
bool HoldsStoredDefault(const Property& property, const TPersistent& target);

}  // namespace appbar::forms
