/// @class appbar::forms::TRegistry
/// TRegistry: one open registry key at a time below a chosen root, with typed
/// reads and writes of its values. Failures to read or write a value raise
/// Exception with the value's name; failures to open or delete a key answer false.
/// Names are UTF-8 and reach the system whole through its wide calls; one that
/// is not UTF-8 raises EEncodingError.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/Win32.h"
#include "platform/forms/ArrayView.h"

namespace appbar::forms {

class TRegistry {
 public:
  /// Rooted at HKEY_CURRENT_USER, with no key open.
  TRegistry() = default;
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;
  /// Closes the open key.
  ~TRegistry() = default;

  /// The root the key paths start from; HKEY_CURRENT_USER unless set.
  HKEY RootKey() const noexcept { return FRootKey; }
  /// Closes the open key, whose path no longer means anything below the new root.
  void SetRootKey(HKEY root);

  /// The open key, or null.
  HKEY CurrentKey() const noexcept { return FCurrentKey.get(); }
  /// Path of the open key below the root, without a leading backslash; empty when none is open.
  const std::string& CurrentPath() const noexcept { return FCurrentPath; }

  /// Opens `key` for full access and makes it the current key, closing the one
  /// before. A leading backslash means from the root; otherwise the path is taken
  /// from the open key, or from the root when none is open. With canCreate the
  /// key and any missing keys above it are created. Answers false, leaving the
  /// open key as it was, when the key is missing (without canCreate) or refused.
  bool OpenKey(std::string_view key, bool canCreate);
  /// Closes the open key, if any.
  void CloseKey();

  /// A REG_DWORD value of the open key as a signed 32-bit integer. Raises
  /// "Failed to get data for '%s'" when it is missing, unreadable or not four
  /// bytes long, "Invalid data type for '%s'" when it is of another type.
  int32_t ReadInteger(std::string_view name) const;
  /// ReadInteger's value compared with 0, with the same failures.
  bool ReadBool(std::string_view name) const;
  /// Copies a REG_BINARY value into `buffer` and answers its length in bytes; a missing value reads as
  /// zero bytes. Raises "Invalid data type for '%s'" for another type and "Failed to get data for '%s'"
  /// when it is longer than the buffer or cannot be read.
  int ReadBinaryData(std::string_view name, ArrayView<BYTE> buffer) const;

  /// Each replaces the value of that name; a refused write raises "Failed to set data for '%s'".
  ///@{
  void WriteInteger(std::string_view name, int32_t value);  // REG_DWORD, two's complement
  void WriteBool(std::string_view name, bool value);        // REG_DWORD 1 or 0
  void WriteBinaryData(std::string_view name, ArrayView<const BYTE> data);

  ///@}
  /// Whether the open key has a value of that name.
  bool ValueExists(std::string_view name) const;
  /// Length of the value's data in bytes, or -1 when it cannot be read.
  int GetDataSize(std::string_view name) const;

  /// Deletes `key` (addressed as OpenKey does) with all keys below it. Answers
  /// whether it is gone; a refusal part way leaves the keys not yet deleted.
  /// An empty path is refused, since it would address the root or the open key itself.
  bool DeleteKey(std::string_view key);

  /// The system's code for the last open or write the platform refused, for a
  /// message that says why; ERROR_SUCCESS until one is refused.
  LSTATUS LastError() const noexcept { return FLastError; }

 private:
  struct KeyCloser {
    void operator()(HKEY key) const noexcept { RegCloseKey(key); }
  };
  using KeyHandle = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

  // Where a path given to OpenKey or DeleteKey starts, and the path without its leading backslash.
  struct KeyAddress {
    HKEY base;
    std::string path;
    bool relative;
  };
  KeyAddress Address(std::string_view key) const;
  // Deletes `path` below `parent` after everything below it, deepest first,
  // since a key with subkeys cannot be deleted.
  static bool DeleteTree(HKEY parent, const std::basic_string<WCHAR>& path);

  // Writes a value of the open key; raises "Failed to set data for '%s'" when refused.
  void WriteData(const std::string& name, DWORD type, ArrayView<const BYTE> data);
  // Records a refusal for LastError and answers whether the call succeeded.
  bool Succeeded(LSTATUS status) noexcept;

  HKEY FRootKey = HKEY_CURRENT_USER;
  KeyHandle FCurrentKey;
  std::string FCurrentPath;
  LSTATUS FLastError = ERROR_SUCCESS;
};

}  // namespace appbar::forms
