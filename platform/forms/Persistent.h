/// @class appbar::forms::TPersistent
/// TPersistent: an object with published properties, which stored layouts read
/// and write through the property table of its class.
#pragma once

#include <string_view>

#include "platform/forms/Object.h"

namespace appbar::forms {

class PropertyTable;

class TPersistent : public TObject {
 public:
  /// The class name layouts know it by.
  std::string_view ClassName() const override { return "TPersistent"; }

  /// The published properties of this class (none); a derived class declares its
  /// own table, derived from its parent's, next to the class.
  static const PropertyTable& Properties();
  /// The table of the object's actual class.
  virtual const PropertyTable& PublishedProperties() const;
};

}  // namespace appbar::forms
