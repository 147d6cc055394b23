// Handing text out into a caller's fixed-size buffer, as the Win32 calls that
// fill one do: cut to fit, always terminated.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace sim {

// Copies as much of `text` as fits in `capacity` characters with the
// terminator; returns the characters copied. No buffer or no room copies nothing.
inline std::size_t CopyTruncated(std::string_view text, char* buffer, std::size_t capacity) {
  if (!buffer || capacity == 0) return 0;
  std::size_t n = std::min(text.size(), capacity - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n;
}

}  // namespace sim
