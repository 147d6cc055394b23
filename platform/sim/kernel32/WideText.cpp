// MultiByteToWideChar and WideCharToMultiByte for UTF-8, the code page of the
// simulated platform's narrow calls.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sim/api/Kernel.h"
#include "platform/sim/core/TextEncoding.h"

namespace {

bool IsUtf8CodePage(UINT codePage) { return codePage == CP_UTF8 || codePage == CP_ACP; }

// Hands converted text out: the size needed for no buffer, else the text
// itself, or 0 with ERROR_INSUFFICIENT_BUFFER when it does not fit.
template <typename Char>
int HandOut(std::basic_string_view<Char> text, Char* buffer, int size) {
  if (size == 0) return static_cast<int>(text.size());
  if (text.size() > static_cast<std::size_t>(size)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::copy(text.begin(), text.end(), buffer);
  return static_cast<int>(text.size());
}

// The text a length of -1 (up to and with the terminator) or a count gives;
// nullopt, with ERROR_INVALID_PARAMETER, for no text or a length of 0.
template <typename Char>
std::optional<std::basic_string_view<Char>> Source(const Char* text, int length) {
  if (!text || length == 0 || length < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return std::nullopt;
  }
  if (length == -1) return std::basic_string_view<Char>(text, std::char_traits<Char>::length(text) + 1);
  return std::basic_string_view<Char>(text, static_cast<std::size_t>(length));
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR wide, int wideSize) {
  if (!IsUtf8CodePage(codePage) || wideSize < 0 || (wideSize > 0 && !wide)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if ((flags & ~static_cast<DWORD>(MB_ERR_INVALID_CHARS)) != 0) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  const std::optional<std::string_view> source = Source(text, length);
  if (!source) return 0;
  const std::optional<std::u16string> converted = sim::Utf16FromUtf8(*source, flags & MB_ERR_INVALID_CHARS);
  if (!converted) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  return HandOut<WCHAR>(*converted, wide, wideSize);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int length, LPSTR text, int textSize,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar) {
  // UTF-8 has a character for everything: no default one is ever used.
  if (!IsUtf8CodePage(codePage) || textSize < 0 || (textSize > 0 && !text) || defaultChar || usedDefaultChar) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if ((flags & ~static_cast<DWORD>(WC_ERR_INVALID_CHARS)) != 0) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  const std::optional<std::u16string_view> source = Source(wide, length);
  if (!source) return 0;
  const std::optional<std::string> converted = sim::Utf8FromUtf16(*source, flags & WC_ERR_INVALID_CHARS);
  if (!converted) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  return HandOut<char>(*converted, text, textSize);
}
