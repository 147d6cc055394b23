// Case-insensitive comparison of names, as the registry and INI files compare
// key, value and section names. Only ASCII letters fold; other bytes (UTF-8
// sequences included) must match exactly.
#pragma once

#include <algorithm>
#include <string_view>

namespace sim {

constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

// Orders as unsigned bytes after folding, so UTF-8 names sort after ASCII ones.
constexpr bool LessIgnoringCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(AsciiUpper(x)) < static_cast<unsigned char>(AsciiUpper(y));
  });
}

}  // namespace sim
