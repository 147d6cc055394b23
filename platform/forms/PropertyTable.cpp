/*
 * Builds a class's published property table from an optional parent table plus the class's own
 * list, keeping published order.
 */
#include "platform/forms/PropertyTable.h"

#include "platform/forms/Identifiers.h"

namespace appbar::forms {

PropertyTable::PropertyTable(std::initializer_list<Property> properties) { AddOwn(properties, 0); }

PropertyTable::PropertyTable(const PropertyTable& inherited, std::initializer_list<Property> properties)
    : FProperties(inherited.FProperties) {
  AddOwn(properties, FProperties.size());
}

// Names below inheritedCount came from the parent. Redeclaring one overwrites it in its old slot,
// so published order is kept, while a clash with an own property throws. Without a parent,
// inheritedCount is 0 and every repeat throws.
void PropertyTable::AddOwn(std::initializer_list<Property> properties, size_t inheritedCount) {
  for (const Property& property : properties) {
    const int index = IndexOf(property.Name());
    if (index < 0) {
      FProperties.push_back(property);
    } else if (static_cast<size_t>(index) < inheritedCount) {
      FProperties[static_cast<size_t>(index)] = property;
    } else {
      throw EPropertyError("property '%s' is published twice", {property.Name()});
    }
  }
}

// A linear scan that returns the first match, comparing names with SameText.
int PropertyTable::IndexOf(std::string_view name) const noexcept {
  for (size_t i = 0; i < FProperties.size(); ++i) {
    if (SameText(FProperties[i].Name(), name)) return static_cast<int>(i);
  }
  return -1;
}

const Property* PropertyTable::Find(std::string_view name) const noexcept {
  const int index = IndexOf(name);
  return index < 0 ? nullptr : &FProperties[static_cast<size_t>(index)];
}

}  // namespace appbar::forms
