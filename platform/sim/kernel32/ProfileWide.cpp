// The wide private-profile calls, carried out by the narrow ones with the
// text converted between UTF-16 and UTF-8.
#include <string>
#include <vector>

#include "platform/sim/api/Kernel.h"
#include "platform/sim/api/Profile.h"
#include "platform/sim/core/WideText.h"

using sim::NarrowArgument;

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                               LPCWSTR fileName) {
  if (!buffer || size == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // A UTF-16 unit takes at most three bytes of UTF-8 (a pair four), so
  // whatever fits in `size` characters fits here whole.
  std::vector<char> narrow(static_cast<std::size_t>(size) * 3 + 2);
  const DWORD length = GetPrivateProfileString(NarrowArgument(section).get(), NarrowArgument(key).get(),
                                               NarrowArgument(defaultValue).get(), narrow.data(),
                                               static_cast<DWORD>(narrow.size()), NarrowArgument(fileName).get());
  const DWORD error = GetLastError();
  const std::u16string wide = sim::WideOf(std::string_view(narrow.data(), length));
  if (wide.size() < size) {
    std::copy(wide.begin(), wide.end(), buffer);
    buffer[wide.size()] = u'\0';
    // Section and key names come as a list of strings ended by one more null;
    // an empty list still reads as ended twice.
    if (wide.empty() && size > 1 && (!section || !key)) buffer[1] = u'\0';
    SetLastError(error);
    return static_cast<DWORD>(wide.size());
  }
  if (section && key) {
    sim::CopyTruncated(wide, buffer, size);
    SetLastError(ERROR_MORE_DATA);
    return size - 1;
  }
  // A list that does not fit is cut as the narrow call cuts one: the last
  // string cut and followed by two nulls.
  if (size < 2) {
    buffer[0] = u'\0';
    return 0;
  }
  std::copy_n(wide.begin(), size - 2, buffer);
  buffer[size - 2] = u'\0';
  buffer[size - 1] = u'\0';
  SetLastError(ERROR_MORE_DATA);
  return size - 2;
}

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName) {
  return WritePrivateProfileString(NarrowArgument(section).get(), NarrowArgument(key).get(),
                                   NarrowArgument(value).get(), NarrowArgument(fileName).get());
}
