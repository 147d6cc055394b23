/// @file
/// Writes the stored layout of a root component: the root's object, holding the
/// objects of the components it owns in creation order, each inside the object
/// of its parent component when it has one (a control inside its container),
/// else directly inside the root's. Properties are written in published order,
/// each option object's as Option.Name lines; a property holding its stored
/// default is left out. Components owned by the root's components belong to
/// their owners and are not written.
/// A state that could not be read back (a reference to a component outside the
/// root, an unnamed component, an unnamed handler, an ordinal without
/// identifier) is an EWriteError.
#pragma once

#include <string>

#include "platform/forms/Component.h"

namespace appbar::forms {

/// The layout text of root, as described above.
std::string WriteLayout(const TComponent& root);

}  // namespace appbar::forms
