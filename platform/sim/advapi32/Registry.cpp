// The Reg* functions: argument checks and the caller's buffers, as Windows
// handles them. The keys themselves live in RegistryStore.
#include "platform/sim/api/Registry.h"

#include <cstring>
#include <string_view>

#include "platform/sim/advapi32/RegistryStore.h"

using sim::TheRegistry;

namespace {

std::string_view NameOrEmpty(LPCSTR name) { return name ? std::string_view(name) : std::string_view(); }

// Copies a name with its terminating null into a buffer whose size in
// characters (terminator included) is *size, and leaves in *size the length
// without the terminator; ERROR_MORE_DATA, touching nothing, when it does not fit.
LSTATUS CopyName(std::string_view name, LPSTR buffer, LPDWORD size) {
  if (name.size() >= *size) return ERROR_MORE_DATA;
  std::memcpy(buffer, name.data(), name.size());
  buffer[name.size()] = '\0';
  *size = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// Hands out a value's type and data: the size alone when there is no buffer,
// ERROR_MORE_DATA with the size needed when the buffer is too small.
LSTATUS CopyData(const sim::RegistryValue& value, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  if (type) *type = value.type;
  const DWORD needed = static_cast<DWORD>(value.data.size());
  LSTATUS status = ERROR_SUCCESS;
  if (data) {
    if (*dataSize < needed)
      status = ERROR_MORE_DATA;
    else if (needed)
      std::memcpy(data, value.data.data(), needed);
  }
  if (dataSize) *dataSize = needed;
  return status;
}

}  // namespace

LSTATUS RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR /*className*/, DWORD /*options*/, REGSAM desired,
                       const LPSECURITY_ATTRIBUTES /*security*/, PHKEY result, LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  if (!subKey || reserved) return ERROR_INVALID_PARAMETER;
  DWORD how = 0;
  LSTATUS status = TheRegistry().CreateKey(key, subKey, desired, *result, how);
  if (status == ERROR_SUCCESS && disposition) *disposition = how;
  return status;
}

LSTATUS RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD /*options*/, REGSAM desired, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  return TheRegistry().OpenKey(key, NameOrEmpty(subKey), desired, *result);
}

LSTATUS RegCloseKey(HKEY key) { return TheRegistry().CloseKey(key); }

LSTATUS RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  if (reserved || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
  const sim::RegistryKey* found = nullptr;
  if (LSTATUS status = TheRegistry().ReadKey(key, KEY_QUERY_VALUE, found); status != ERROR_SUCCESS) return status;
  const sim::RegistryValue* value = found->FindValue(NameOrEmpty(valueName));
  if (!value) return ERROR_FILE_NOT_FOUND;
  return CopyData(*value, type, data, dataSize);
}

LSTATUS RegSetValueEx(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize) {
  if (reserved) return ERROR_INVALID_PARAMETER;
  if (!data && dataSize) return ERROR_NOACCESS;
  std::string_view name = NameOrEmpty(valueName);
  if (LSTATUS status = sim::CheckValueName(name); status != ERROR_SUCCESS) return status;
  sim::RegistryValue value{std::string(name), type, {}};
  if (dataSize) value.data.assign(data, data + dataSize);
  return TheRegistry().SetValue(key, std::move(value));
}

LSTATUS RegDeleteKey(HKEY key, LPCSTR subKey) {
  if (!subKey) return ERROR_INVALID_PARAMETER;
  return TheRegistry().DeleteKey(key, subKey);
}

LSTATUS RegDeleteValue(HKEY key, LPCSTR valueName) { return TheRegistry().DeleteValue(key, NameOrEmpty(valueName)); }

LSTATUS RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD reserved, LPSTR className,
                     LPDWORD classSize, PFILETIME lastWriteTime) {
  if (!name || !nameSize || reserved || (className && !classSize)) return ERROR_INVALID_PARAMETER;
  const sim::RegistryKey* found = nullptr;
  if (LSTATUS status = TheRegistry().ReadKey(key, KEY_ENUMERATE_SUB_KEYS, found); status != ERROR_SUCCESS)
    return status;
  if (index >= found->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  const sim::RegistryKey& subkey = found->subkeys[index];
  // Keys carry no class, so its text is always empty.
  if (className && *classSize == 0) return ERROR_MORE_DATA;
  if (LSTATUS status = CopyName(subkey.name, name, nameSize); status != ERROR_SUCCESS) return status;
  if (className) {
    className[0] = '\0';
    *classSize = 0;
  }
  if (lastWriteTime) *lastWriteTime = subkey.lastWrite;
  return ERROR_SUCCESS;
}

LSTATUS RegEnumValue(HKEY key, DWORD index, LPSTR valueName, LPDWORD valueNameSize, LPDWORD reserved, LPDWORD type,
                     LPBYTE data, LPDWORD dataSize) {
  if (!valueName || !valueNameSize || reserved || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
  const sim::RegistryKey* found = nullptr;
  if (LSTATUS status = TheRegistry().ReadKey(key, KEY_QUERY_VALUE, found); status != ERROR_SUCCESS) return status;
  if (index >= found->values.size()) return ERROR_NO_MORE_ITEMS;
  const sim::RegistryValue& value = found->values[index];
  if (LSTATUS status = CopyName(value.name, valueName, valueNameSize); status != ERROR_SUCCESS) return status;
  return CopyData(value, type, data, dataSize);
}

LSTATUS RegFlushKey(HKEY key) { return TheRegistry().FlushKey(key); }
