#include "platform/forms/Persistent.h"

#include "platform/forms/PropertyTable.h"

namespace appbar::forms {

const PropertyTable& TPersistent::Properties() {
  static const PropertyTable table{};
  return table;
}

const PropertyTable& TPersistent::PublishedProperties() const { return Properties(); }

}  // namespace appbar::forms
