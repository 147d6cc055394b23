/*
 * Finds an identifier's ordinal by a linear search that ignores case.
 */
#include "platform/forms/EnumType.h"

#include "platform/forms/Identifiers.h"

namespace appbar::forms {

std::optional<int> EnumType::OrdinalOf(std::string_view identifier) const noexcept {
  // The first match wins, so a duplicate identifier yields its lower ordinal.
  for (int ordinal = 0; ordinal < Count(); ++ordinal) {
    if (SameText(FIdentifiers[static_cast<size_t>(ordinal)], identifier)) return ordinal;
  }
  return std::nullopt;
}

}  // namespace appbar::forms
