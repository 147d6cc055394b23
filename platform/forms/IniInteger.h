/// @file
/// How the INI file reads an integer from a key's text: optional leading blanks,
/// then a decimal number with an optional sign, or "$" (or "0x"/"0X" at the very
/// start) and hexadecimal digits in either case. Hexadecimal gives the 32-bit
/// pattern, so "$FFFFFFFF" is -1; decimal must lie within the signed 32-bit range.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace appbar::forms {

/// The value of an integer key's text, read as described above;
/// nullopt for an empty text, any other character, or a number that does not fit 32 bits.
std::optional<int32_t> ParseIniInteger(std::string_view text);

}  // namespace appbar::forms
