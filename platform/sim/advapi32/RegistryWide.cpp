// The wide Reg*W calls, carried out by the narrow ones: names convert between
// UTF-16 and the UTF-8 the simulated registry keeps, and so does the data of
// string values, which Windows keeps in UTF-16.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sim/api/Kernel.h"
#include "platform/sim/api/Registry.h"
#include "platform/sim/core/WideText.h"

using sim::NarrowArgument;

namespace {

// Only these types have their data converted between UTF-16 and UTF-8; the data of any other type
// passes through as bytes.
bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// Longest key name the registry allows, in UTF-8 bytes at most, plus its terminator.
constexpr DWORD kNarrowKeyNameBuffer = 255 * 3 + 1;

}  // namespace

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR /*className*/, DWORD options, REGSAM desired,
                        const LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition) {
  // The class name is never passed on; NarrowArgument's temporary lives until the narrow call
  // returns.
  return RegCreateKeyEx(key, NarrowArgument(subKey).get(), reserved, nullptr, options, desired, security, result,
                        disposition);
}

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM desired, PHKEY result) {
  return RegOpenKeyEx(key, NarrowArgument(subKey).get(), options, desired, result);
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  if (reserved || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
  const NarrowArgument name(valueName);
  DWORD storedType = REG_NONE, storedSize = 0;
  // The first query passes no buffer, so it learns only the stored type and byte size.
  if (LSTATUS status = RegQueryValueEx(key, name.get(), nullptr, &storedType, nullptr, &storedSize);
      status != ERROR_SUCCESS)
    return status;
  // Data that is not a string is already in the caller's form, so the narrow call fills the
  // caller's buffers directly.
  if (!IsStringType(storedType)) return RegQueryValueEx(key, name.get(), nullptr, type, data, dataSize);

  std::string stored(storedSize, '\0');
  if (LSTATUS status =
          RegQueryValueEx(key, name.get(), nullptr, nullptr, reinterpret_cast<LPBYTE>(stored.data()), &storedSize);
      status != ERROR_SUCCESS)
    return status;
  stored.resize(storedSize);
  const std::u16string wide = sim::WideOf(stored);
  // Sizes are in bytes of UTF-16: an "é" stored as 2 UTF-8 bytes becomes one unit, so 2 bytes.
  const DWORD needed = static_cast<DWORD>(wide.size() * sizeof(WCHAR));
  if (type) *type = storedType;
  LSTATUS status = ERROR_SUCCESS;
  if (data) {
    // When the buffer is too small nothing is copied, but dataSize still receives the size needed
    // so the caller can retry.
    if (*dataSize < needed)
      status = ERROR_MORE_DATA;
    else if (needed)
      std::memcpy(data, wide.data(), needed);
  }
  if (dataSize) *dataSize = needed;
  return status;
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize) {
  const NarrowArgument name(valueName);
  if (!IsStringType(type) || !data) return RegSetValueEx(key, name.get(), reserved, type, data, dataSize);
  // An odd byte count drops its last byte: 7 bytes give 3 UTF-16 units.
  std::u16string wide(dataSize / sizeof(WCHAR), u'\0');
  std::memcpy(wide.data(), data, wide.size() * sizeof(WCHAR));
  // UTF-16 that does not convert gives an empty string, so the value is stored with no data.
  const std::string narrow = sim::Utf8FromUtf16(wide).value_or(std::string());
  return RegSetValueEx(key, name.get(), reserved, type, reinterpret_cast<const BYTE*>(narrow.data()),
                       static_cast<DWORD>(narrow.size()));
}

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey) { return RegDeleteKey(key, NarrowArgument(subKey).get()); }

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName) { return RegDeleteValue(key, NarrowArgument(valueName).get()); }

LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved, LPWSTR className,
                      LPDWORD classSize, PFILETIME lastWriteTime) {
  if (!name || !nameSize || reserved || (className && !classSize)) return ERROR_INVALID_PARAMETER;
  std::array<char, kNarrowKeyNameBuffer> narrow{};
  // The buffer is large enough for any key name, so the narrow call never answers ERROR_MORE_DATA
  // for lack of room here.
  DWORD narrowSize = kNarrowKeyNameBuffer;
  if (LSTATUS status = RegEnumKeyEx(key, index, narrow.data(), &narrowSize, nullptr, nullptr, nullptr, lastWriteTime);
      status != ERROR_SUCCESS)
    return status;
  // Keys carry no class, so its text is always empty.
  if (className && *classSize == 0) return ERROR_MORE_DATA;
  const std::u16string wide = sim::WideOf(std::string_view(narrow.data(), narrowSize));
  // Room is needed for the terminator too: a name of 5 UTF-16 units needs a nameSize of at least
  // 6.
  if (wide.size() >= *nameSize) return ERROR_MORE_DATA;
  *nameSize = static_cast<DWORD>(sim::CopyTruncated(wide, name, *nameSize));
  if (className) {
    // Keys carry no class, so an empty text is written and its length is 0.
    className[0] = u'\0';
    *classSize = 0;
  }
  return ERROR_SUCCESS;
}
