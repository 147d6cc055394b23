/// @class appbar::forms::TIniFile
/// TIniFile: typed access to the keys of an INI file through the platform's
/// profile functions. Nothing is cached: every read asks the file and every
/// write goes straight to it. Text and names are UTF-8, handed to the system's
/// wide calls, so they need no UTF-8 code page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Win32.h"

namespace appbar::forms {

class TIniFile {
 public:
  /// A name with a folder (absolute or relative) is used as it is. One without
  /// means a file in the user's application-data folder (created if missing),
  /// not the Windows directory the system would take, which a user cannot
  /// write to. Such a file that is not there yet but is in the Windows
  /// directory, where it used to be kept, is read there, and copied here
  /// whole by the first write, so no value stored before is lost. Raises
  /// EEncodingError for a name that is not UTF-8.
  explicit TIniFile(std::string fileName);

  /// The name as given.
  const std::string& FileName() const noexcept { return FFileName; }
  /// Where the file is written, in UTF-8.
  std::string Path() const;

  /// The key's whole text, or `defaultValue` when the key (or the file) is missing.
  std::string ReadString(std::string_view section, std::string_view ident, std::string_view defaultValue) const;
  /// The key's text (its first 1023 characters) read as ParseIniInteger reads
  /// it; nullopt when the key is missing or its text is no such integer.
  std::optional<int32_t> ReadStoredInteger(std::string_view section, std::string_view ident) const;
  /// ReadStoredInteger, or `defaultValue` where it has none.
  int32_t ReadInteger(std::string_view section, std::string_view ident, int32_t defaultValue) const;
  /// ReadInteger with 1 or 0 as the default, compared with 0.
  bool ReadBool(std::string_view section, std::string_view ident, bool defaultValue) const;

  /// Each replaces the key's text, creating the file, section and key as
  /// needed; a write the platform refuses raises "Unable to write to %s".
  ///@{
  void WriteString(std::string_view section, std::string_view ident, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view ident, int32_t value);  // decimal, "-" for negatives
  void WriteBool(std::string_view section, std::string_view ident, bool value);        // "1" or "0"
  ///@}

  /// The system's code for the last write the platform refused, for a message
  /// that says why; ERROR_SUCCESS until one is refused.
  DWORD LastError() const noexcept { return FLastError; }

 private:
  // The file reads are taken from now: the earlier place while only it holds the file.
  const std::basic_string<WCHAR>& ReadPath() const;

  std::string FFileName;
  std::basic_string<WCHAR> FPath;
  // For a name without a folder, where Windows would have kept it; else empty.
  std::basic_string<WCHAR> FEarlierPath;
  DWORD FLastError = ERROR_SUCCESS;
};

}  // namespace appbar::forms
