/// @class appbar::forms::PropertyTable
/// PropertyTable: the published properties of a class in published order, which
/// is the order in which layouts store and apply them. A class's table starts
/// with its parent's:
/// @code
///   const PropertyTable& TAppBarDocking::Properties() {
///     static const PropertyTable table{TAppBarPersistent::Properties(), {
///         Property::Word("Height", 32, &TAppBarDocking::FHeight, &TAppBarDocking::SetHeight), ...}};
///     return table;
///   }
/// @endcode
/// A property redeclared under an inherited name (say, with another stored
/// default) takes the inherited one's place.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/forms/ArrayView.h"
#include "platform/forms/Property.h"

namespace appbar::forms {

class PropertyTable {
 public:
  /// A table of a class without a parent's properties; EPropertyError for a name published twice.
  PropertyTable(std::initializer_list<Property> properties = {});
  /// The parent's table followed by the class's own: one under a name the parent has takes its place;
  /// EPropertyError for a name published twice.
  PropertyTable(const PropertyTable& inherited, std::initializer_list<Property> properties);
  /// The properties in published order: all at once, by count, by index (std::out_of_range outside) and by
  /// iteration.
  ///@{

  ArrayView<const Property> Properties() const noexcept { return FProperties; }
  int Count() const noexcept { return static_cast<int>(FProperties.size()); }
  const Property& operator[](int index) const { return FProperties.at(static_cast<size_t>(index)); }
  auto begin() const noexcept { return FProperties.begin(); }
  auto end() const noexcept { return FProperties.end(); }
  ///@}

  /// Position of the property of that name (ignoring case), or -1.
  int IndexOf(std::string_view name) const noexcept;
  /// The property of that name (ignoring case), or nullptr.
  const Property* Find(std::string_view name) const noexcept;

 private:
  void AddOwn(std::initializer_list<Property> properties, size_t inheritedCount);

  std::vector<Property> FProperties;
};

}  // namespace appbar::forms
