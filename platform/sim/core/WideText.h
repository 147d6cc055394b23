// The wide (W) calls of the simulated platform take and hand out UTF-16 and
// are carried out by the narrow ones, which take UTF-8: these convert their
// arguments and fill their callers' buffers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sim/api/Types.h"
#include "platform/sim/core/TextEncoding.h"

namespace sim {

inline std::u16string_view WideView(LPCWSTR text) { return text ? std::u16string_view(text) : std::u16string_view(); }

// A wide argument as a narrow call takes it; a null one stays null.
class NarrowArgument {
 public:
  explicit NarrowArgument(LPCWSTR text) {
    if (text) FText = Utf8FromUtf16(text).value_or(std::string());
  }
  LPCSTR get() const { return FText ? FText->c_str() : nullptr; }
  const std::string& text() const { return *FText; }

 private:
  std::optional<std::string> FText;
};

inline std::u16string WideOf(std::string_view text) { return Utf16FromUtf8(text).value_or(std::u16string()); }

// Copies as much of `text` as fits in `capacity` characters with the
// terminator; returns the characters copied. No buffer or no room copies nothing.
inline std::size_t CopyTruncated(std::u16string_view text, LPWSTR buffer, std::size_t capacity) {
  if (!buffer || capacity == 0) return 0;
  const std::size_t n = std::min(text.size(), capacity - 1);
  std::copy_n(text.data(), n, buffer);
  buffer[n] = u'\0';
  return n;
}

// A path as the host names it: Windows' separator is the host's too.
inline std::string HostPath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

}  // namespace sim
