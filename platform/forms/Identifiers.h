/// @file
/// Identifier rules of the form framework: names of components, properties,
/// classes, methods and enumeration values compare without regard to ASCII case.
#pragma once

#include <string_view>

namespace appbar::forms {

/// True when both texts are equal, ignoring the case of ASCII letters.
bool SameText(std::string_view a, std::string_view b) noexcept;

/// The characters an identifier starts with (letters and underscore), and those
/// that may follow (digits too).
///@{
constexpr bool IsIdentStart(char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
constexpr bool IsIdentChar(char c) noexcept { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
///@}

/// A letter or underscore followed by letters, digits or underscores.
bool IsValidIdent(std::string_view text) noexcept;

}  // namespace appbar::forms
