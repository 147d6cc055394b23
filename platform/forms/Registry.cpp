/*
 * Wraps the Win32 registry API as a reader and writer scoped to one key. The object holds a root
 * key and at most one open current key with its path. OpenKey resolves names against the root or
 * the current key and replaces the current key, and every value read or write acts on it. Integers
 * travel as 4-byte little-endian REG_DWORD, binary data as REG_BINARY. Value failures throw
 * Exception naming the value, while key operations return false.
 */
#include "platform/forms/Registry.h"

#include <array>
#include <optional>
#include <span>

#include "platform/forms/Exceptions.h"
#include "platform/forms/Utf16.h"

namespace appbar::forms {

namespace {

constexpr std::string_view kGetDataFailed = "Failed to get data for '%s'";
constexpr std::string_view kInvalidDataType = "Invalid data type for '%s'";
constexpr std::string_view kSetDataFailed = "Failed to set data for '%s'";

// Longest key name the registry allows, plus its terminator.
constexpr DWORD kKeyNameBuffer = 256;

struct ValueInfo {
  DWORD type = REG_NONE;
  DWORD size = 0;
};

// The value's type and size; nullopt when it is missing or cannot be read.
std::optional<ValueInfo> QueryInfo(HKEY key, const WideString& name) {
  if (!key) return std::nullopt;
  ValueInfo info;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &info.type, nullptr, &info.size) != ERROR_SUCCESS)
    return std::nullopt;
  return info;
}

// Reads exactly `buffer.size()` bytes of the value, which QueryInfo has vouched for.
void ReadData(HKEY key, const std::string& name, const WideString& wideName, std::span<BYTE> buffer) {
  // size goes in as the buffer length and comes back as the bytes written. A grown value fails the
  // call and a shrunk one changes size, and both throw.
  DWORD size = static_cast<DWORD>(buffer.size());
  // Another writer may have changed the value between the two queries.
  if (RegQueryValueExW(key, wideName.c_str(), nullptr, nullptr, buffer.data(), &size) != ERROR_SUCCESS ||
      size != buffer.size())
    throw Exception(kGetDataFailed, {name});
}

// Bytes {0x01, 0x02, 0x00, 0x00} give 0x0201, which is 513.
DWORD FromLittleEndian(std::span<const BYTE, 4> bytes) {
  return DWORD(bytes[0]) | DWORD(bytes[1]) << 8 | DWORD(bytes[2]) << 16 | DWORD(bytes[3]) << 24;
}

std::array<BYTE, 4> ToLittleEndian(DWORD value) {
  return {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
}

}  // namespace

// FLastError keeps the last failing status; a later success does not clear it.
bool TRegistry::Succeeded(LSTATUS status) noexcept {
  if (status != ERROR_SUCCESS) FLastError = status;
  return status == ERROR_SUCCESS;
}

void TRegistry::WriteData(const std::string& name, DWORD type, ArrayView<const BYTE> data) {
  const HKEY key = FCurrentKey.get();
  // Without an open key, ERROR_INVALID_HANDLE is recorded as the last error before the throw.
  if (!Succeeded(key ? RegSetValueExW(key, ToUtf16(name).c_str(), 0, type, data.data(), static_cast<DWORD>(data.size()))
                     : ERROR_INVALID_HANDLE))
    throw Exception(kSetDataFailed, {name});
}

void TRegistry::SetRootKey(HKEY root) {
  // Closing first keeps a key opened under the old root from serving as the base of relative paths
  // under the new one.
  CloseKey();
  FRootKey = root;
}

TRegistry::KeyAddress TRegistry::Address(std::string_view key) const {
  // The platform takes no leading backslash: it marks a path from the root.
  const bool fromRoot = key.starts_with('\\');
  if (fromRoot) key.remove_prefix(1);
  // With no key open, a name without the leading backslash also starts at the root; once a key is
  // open, it starts there.
  const bool relative = !fromRoot && FCurrentKey;
  return {relative ? FCurrentKey.get() : FRootKey, std::string(key), relative};
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
  KeyAddress address = Address(key);
  const WideString path16 = ToUtf16(address.path);
  HKEY opened = nullptr;
  const LSTATUS status = canCreate ? RegCreateKeyExW(address.base, path16.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                     KEY_ALL_ACCESS, nullptr, &opened, nullptr)
                                   : RegOpenKeyExW(address.base, path16.c_str(), 0, KEY_ALL_ACCESS, &opened);
  // On failure the current key and path stay as they were.
  if (!Succeeded(status)) return false;

  std::string path = std::move(address.path);
  if (path.ends_with('\\')) path.pop_back();
  // With "Software\App" open, OpenKey("Docking") stores "Software\App\Docking", while "\Software"
  // stores just "Software".
  if (address.relative && !FCurrentPath.empty()) path = path.empty() ? FCurrentPath : FCurrentPath + '\\' + path;
  FCurrentKey.reset(opened);
  FCurrentPath = std::move(path);
  return true;
}

void TRegistry::CloseKey() {
  FCurrentKey.reset();
  FCurrentPath.clear();
}

int32_t TRegistry::ReadInteger(std::string_view name) const {
  const std::string valueName(name);
  const WideString wideName = ToUtf16(name);
  const std::optional<ValueInfo> info = QueryInfo(FCurrentKey.get(), wideName);
  if (!info) throw Exception(kGetDataFailed, {valueName});
  if (info->type != REG_DWORD) throw Exception(kInvalidDataType, {valueName});
  // A REG_DWORD of another length is no 32-bit integer: reading part of it would invent the rest.
  if (info->size != 4) throw Exception(kGetDataFailed, {valueName});
  std::array<BYTE, 4> bytes{};
  ReadData(FCurrentKey.get(), valueName, wideName, bytes);
  // The cast keeps the bit pattern, so 0xFFFFFFFF reads as -1.
  return static_cast<int32_t>(FromLittleEndian(bytes));
}

// Any nonzero DWORD reads as true.
bool TRegistry::ReadBool(std::string_view name) const { return ReadInteger(name) != 0; }

int TRegistry::ReadBinaryData(std::string_view name, ArrayView<BYTE> buffer) const {
  const std::string valueName(name);
  const WideString wideName = ToUtf16(name);
  if (!FCurrentKey) throw Exception(kGetDataFailed, {valueName});
  ValueInfo info;
  const LSTATUS status =
      RegQueryValueExW(FCurrentKey.get(), wideName.c_str(), nullptr, &info.type, nullptr, &info.size);
  // A missing value reads as 0 bytes here, where ReadInteger throws.
  if (status == ERROR_FILE_NOT_FOUND) return 0;
  if (status != ERROR_SUCCESS) throw Exception(kGetDataFailed, {valueName});
  if (info.type != REG_BINARY) throw Exception(kInvalidDataType, {valueName});
  // The buffer must hold the whole value; a longer value throws instead of being cut short.
  if (info.size > buffer.size()) throw Exception(kGetDataFailed, {valueName});
  // A zero-length value skips the read and returns 0.
  if (info.size) ReadData(FCurrentKey.get(), valueName, wideName, std::span<BYTE>(buffer.data(), info.size));
  return static_cast<int>(info.size);
}

void TRegistry::WriteInteger(std::string_view name, int32_t value) {
  // The cast keeps the bits, so -1 is written as bytes FF FF FF FF.
  WriteData(std::string(name), REG_DWORD, ToLittleEndian(static_cast<DWORD>(value)));
}

void TRegistry::WriteBool(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }

void TRegistry::WriteBinaryData(std::string_view name, ArrayView<const BYTE> data) {
  WriteData(std::string(name), REG_BINARY, data);
}

bool TRegistry::ValueExists(std::string_view name) const {
  return QueryInfo(FCurrentKey.get(), ToUtf16(name)).has_value();
}

int TRegistry::GetDataSize(std::string_view name) const {
  const std::optional<ValueInfo> info = QueryInfo(FCurrentKey.get(), ToUtf16(name));
  // -1 marks a missing or unreadable value, or no open key.
  return info ? static_cast<int>(info->size) : -1;
}

// Deletes depth-first: every subkey tree goes before path itself, since RegDeleteKeyW removes only
// a key without subkeys. A failure midway returns false, and whatever was already deleted stays
// deleted.
bool TRegistry::DeleteTree(HKEY parent, const WideString& path) {
  HKEY opened = nullptr;
  if (RegOpenKeyExW(parent, path.c_str(), 0, KEY_ENUMERATE_SUB_KEYS, &opened) != ERROR_SUCCESS) return false;
  {
    // The block ends key's lifetime before path itself is deleted.
    const KeyHandle key(opened);
    std::array<WCHAR, kKeyNameBuffer> name{};
    while (true) {
      DWORD length = static_cast<DWORD>(name.size());
      // Always the first subkey: deleting one renumbers the rest.
      const LSTATUS status = RegEnumKeyExW(key.get(), 0, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
      if (status == ERROR_NO_MORE_ITEMS) break;
      if (status != ERROR_SUCCESS || !DeleteTree(key.get(), WideString(name.data(), length))) return false;
    }
  }
  return RegDeleteKeyW(parent, path.c_str()) == ERROR_SUCCESS;
}

bool TRegistry::DeleteKey(std::string_view key) {
  KeyAddress address = Address(key);
  if (address.path.ends_with('\\')) address.path.pop_back();
  // An empty path, as from "" or "\", returns false without deleting anything.
  if (address.path.empty()) return false;
  return DeleteTree(address.base, ToUtf16(address.path));
}

}  // namespace appbar::forms
