// PropertyTable: the published properties of a class in published order, which
// is the order in which layouts store and apply them. A class's table starts
// with its parent's:
//   const PropertyTable& TAppBarDocking::Properties() {
//     static const PropertyTable table{TAppBarPersistent::Properties(), {
//         Property::Word("Height", 32, &TAppBarDocking::FHeight, &TAppBarDocking::SetHeight), ...}};
//     return table;
//   }
// A property redeclared under an inherited name (say, with another stored
// default) takes the inherited one's place.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/forms/ArrayView.h"
#include "platform/forms/Property.h"

class PropertyTable {
 public:
  PropertyTable(std::initializer_list<Property> properties = {});
  PropertyTable(const PropertyTable& inherited, std::initializer_list<Property> properties);

  ArrayView<const Property> Properties() const noexcept { return FProperties; }
  int Count() const noexcept { return static_cast<int>(FProperties.size()); }
  const Property& operator[](int index) const { return FProperties.at(static_cast<size_t>(index)); }
  auto begin() const noexcept { return FProperties.begin(); }
  auto end() const noexcept { return FProperties.end(); }

  // Position of the property of that name (ignoring case), or -1.
  int IndexOf(std::string_view name) const noexcept;
  const Property* Find(std::string_view name) const noexcept;

 private:
  void AddOwn(std::initializer_list<Property> properties, size_t inheritedCount);

  std::vector<Property> FProperties;
};
