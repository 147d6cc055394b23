/*
 * Case-insensitive comparison and identifier checks. Only ASCII A to Z are folded, so every other
 * byte, including those of UTF-8 sequences, must match exactly.
 */
#include "platform/forms/Identifiers.h"

#include <algorithm>

namespace appbar::forms {

namespace {
constexpr char LowerAscii(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool SameText(std::string_view a, std::string_view b) noexcept {
  // Texts of different lengths never compare equal.
  return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool IsValidIdent(std::string_view text) noexcept {
  return !text.empty() && IsIdentStart(text.front()) && std::ranges::all_of(text, IsIdentChar);
}

}  // namespace appbar::forms
