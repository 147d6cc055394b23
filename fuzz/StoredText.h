// The file a fuzz input stands for: an input whose first byte is 1, 2 or 3
// stands for the rest of it stored as the UTF-16 that Windows tools write,
// with a little- or big-endian byte order mark or without one; any other
// input for itself. So every text the fuzzer finds is tried in each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/sim/core/TextEncoding.h"

inline std::string StoredText(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.empty() || data[0] < 1 || data[0] > 3) return std::string(input);
  const std::string_view text = input.substr(1);
  switch (data[0]) {
    case 1: return sim::EncodeText(text, sim::TextEncoding::Utf16LittleEndian);
    case 2: return sim::EncodeText(text, sim::TextEncoding::Utf16BigEndian);
    default:  // no mark: Windows reads it as ANSI text
      return sim::EncodeText(text, sim::TextEncoding::Utf16LittleEndian).substr(2);
  }
}
