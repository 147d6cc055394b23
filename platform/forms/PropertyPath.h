/// @file
/// Property paths: a property reached from an object through option objects
/// ("Docking.Width"), and from a root component through one of its components
/// ("AppBar1.Docking.Width"), written and read as text in the layout syntax.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Component.h"
#include "platform/forms/Property.h"

namespace appbar::forms {

/// Where a property path leads.
struct PropertyLocation {
  TPersistent* Target = nullptr;    ///< the object that has the property
  const Property* Found = nullptr;  ///< the property itself
  std::vector<int> PublishedOrder;  ///< its index in each table along the path
};

/// Resolves "Name" or "Option.Name" from start; EPropertyError for an unknown
/// property, or a path running through a property that is no option object.
PropertyLocation ResolvePropertyPath(TPersistent& start, std::string_view path);

/// Writes a property of root or of one of its components, through its setter:
/// @code
///   WritePropertyText(form, "AppBar1.Docking.Width", "64");
///   WritePropertyText(form, "AppBar1.AllowedEdges", "[bpLeft, bpRight]");
///   WritePropertyText(form, "Caption", "'AppBar demo'");
/// @endcode
/// The first name of the path picks the component of that name when root owns
/// one, else the path starts at root. Component references and event method
/// names are looked up in root, as a layout would. EPropertyError on failure.
void WritePropertyText(TComponent& root, std::string_view path, std::string_view valueText);
/// The value such a path holds, in the layout syntax ("64", "[bpLeft, bpRight]", "nil").
std::string ReadPropertyText(TComponent& root, std::string_view path);

}  // namespace appbar::forms
