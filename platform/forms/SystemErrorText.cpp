/*
 * Turns a Win32 error code into the system's message text in UTF-8, without its trailing line
 * breaks and spaces.
 */
#include "platform/forms/SystemErrorText.h"

#include <array>

#include "platform/forms/Utf16.h"

namespace appbar::forms {

std::string SystemErrorText(DWORD code) {
  std::array<WCHAR, 512> buffer{};
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                      buffer.data(), static_cast<DWORD>(buffer.size()), nullptr);
  std::string text = ToUtf8(WideStringView(buffer.data(), length));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  // When FormatMessageW finds no text it answers 0, so code 70000 would read "error 70000".
  return text.empty() ? "error " + std::to_string(code) : text;
}

}  // namespace appbar::forms
