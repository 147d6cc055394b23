/*
 * Converts between UTF-8 and UTF-16 with MultiByteToWideChar and WideCharToMultiByte in two
 * passes: one learns the length, one fills a buffer of exactly that length. The strict conversions
 * raise EEncodingError with the text escaped into printable ASCII; the replacing one raises
 * nothing for malformed bytes.
 */
#include "platform/forms/Utf16.h"

#include <climits>
#include <cstdio>

namespace appbar::forms {

namespace {

// The text readable in a message whatever its bytes.
std::string Escaped(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // A backslash is escaped too, so a literal "\x41" in the text cannot pass for an escape; byte
    // 0xC3 shows as \xC3.
    if (byte >= 0x20 && byte < 0x7F && c != '\\') {
      shown += c;
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      shown += escape;
    }
  }
  return shown;
}

std::string Escaped(WideStringView text) {
  std::string shown;
  for (const WCHAR unit : text) {
    const auto code = static_cast<unsigned>(unit);
    if (code >= 0x20 && code < 0x7F && code != '\\') {
      shown += static_cast<char>(code);
    } else {
      char escape[7];
      std::snprintf(escape, sizeof escape, "\\u%04X", code);
      shown += escape;
    }
  }
  return shown;
}

int LengthOf(std::size_t size) {
  // The system calls take int lengths, so longer text is refused rather than cut short.
  if (size > INT_MAX) throw EEncodingError("Text of " + std::to_string(size) + " characters is too long to convert");
  return static_cast<int>(size);
}

}  // namespace

WideString ToUtf16(std::string_view text) {
  // Empty input is answered before the call, since a length of 0 makes the system report failure.
  if (text.empty()) return {};
  const int length = LengthOf(text.size());
  const int needed = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
  if (needed <= 0) throw EEncodingError("Text is not valid UTF-8: \"" + Escaped(text) + "\"");
  WideString wide(static_cast<std::size_t>(needed), WCHAR{});
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), needed);
  return wide;
}

std::string ToUtf8(WideStringView text) {
  if (text.empty()) return {};
  const int length = LengthOf(text.size());
  const int needed =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) throw EEncodingError("Text is not valid UTF-16: \"" + Escaped(text) + "\"");
  std::string narrow(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, narrow.data(), needed, nullptr, nullptr);
  return narrow;
}

WideString ToUtf16Replacing(std::string_view text) {
  if (text.empty()) return {};
  const int length = LengthOf(text.size());
  const int needed = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  // Without the strict flag, malformed bytes become U+FFFD, so a 0 here yields empty text instead
  // of an exception.
  if (needed <= 0) return {};
  WideString wide(static_cast<std::size_t>(needed), WCHAR{});
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), needed);
  return wide;
}

}  // namespace appbar::forms
