/// @class appbar::forms::EnumType
/// EnumType: the identifiers of a one-byte enumeration, in ordinal order, through
/// which published properties of that type (and sets of it) are read and written.
/// Declare one as a constant next to the enumeration:
/// @code
///   inline constexpr std::string_view AppBarPlacementNames[] = {"bpLeft", "bpTop", ...};
///   inline constexpr EnumType AppBarPlacementType{"TAppBarPlacement", AppBarPlacementNames};
/// @endcode
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/forms/ArrayView.h"

namespace appbar::forms {

class EnumType {
 public:
  /// The type's name and its identifiers, the one with ordinal n at index n; the identifiers are not copied.
  constexpr EnumType(std::string_view name, ArrayView<const std::string_view> identifiers) noexcept
      : FName(name), FIdentifiers(identifiers) {}

  /// The enumeration's type name, such as "TAppBarPlacement".
  constexpr std::string_view Name() const noexcept { return FName; }
  /// How many values the enumeration has.
  constexpr int Count() const noexcept { return static_cast<int>(FIdentifiers.size()); }
  /// The identifier of an ordinal, or an empty text when no value has it.
  constexpr std::string_view Identifier(int64_t ordinal) const noexcept {
    return ordinal >= 0 && ordinal < Count() ? FIdentifiers[static_cast<size_t>(ordinal)] : std::string_view{};
  }
  /// The ordinal an identifier names (ignoring case), if any.
  std::optional<int> OrdinalOf(std::string_view identifier) const noexcept;

 private:
  std::string_view FName;
  ArrayView<const std::string_view> FIdentifiers;
};

}  // namespace appbar::forms
