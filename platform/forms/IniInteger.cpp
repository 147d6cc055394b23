#include "platform/forms/IniInteger.h"

namespace appbar::forms {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::optional<unsigned> DigitValue(char c, unsigned base) {
  unsigned value;
  if (c >= '0' && c <= '9')
    value = static_cast<unsigned>(c - '0');
  else if (c >= 'a' && c <= 'f')
    value = static_cast<unsigned>(c - 'a' + 10);
  else if (c >= 'A' && c <= 'F')
    value = static_cast<unsigned>(c - 'A' + 10);
  else
    return std::nullopt;
  if (value >= base) return std::nullopt;
  return value;
}

// The digits' value, or nullopt when there are none, one is not a digit of
// `base`, or the value passes `limit`.
std::optional<uint64_t> Magnitude(std::string_view digits, unsigned base, uint64_t limit) {
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : digits) {
    std::optional<unsigned> digit = DigitValue(c, base);
    if (!digit) return std::nullopt;
    value = value * base + *digit;
    if (value > limit) return std::nullopt;  // checked per digit, so it never wraps
  }
  return value;
}

// Up to 32 bits of pattern, so "FFFFFFFF" is -1.
std::optional<int32_t> Hexadecimal(std::string_view digits) {
  std::optional<uint64_t> pattern = Magnitude(digits, 16, UINT32_MAX);
  if (!pattern) return std::nullopt;
  return static_cast<int32_t>(static_cast<uint32_t>(*pattern));
}

}  // namespace

std::optional<int32_t> ParseIniInteger(std::string_view text) {
  // "0x" counts only at the very start, where it stands for "$".
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return Hexadecimal(text.substr(2));
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  if (text.front() == '$') return Hexadecimal(text.substr(1));

  const bool negative = text.front() == '-';
  if (negative || text.front() == '+') text.remove_prefix(1);
  const uint64_t limit = negative ? uint64_t(INT32_MAX) + 1 : uint64_t(INT32_MAX);
  std::optional<uint64_t> magnitude = Magnitude(text, 10, limit);
  if (!magnitude) return std::nullopt;
  const int64_t value = negative ? -static_cast<int64_t>(*magnitude) : static_cast<int64_t>(*magnitude);
  return static_cast<int32_t>(value);
}

}  // namespace appbar::forms
