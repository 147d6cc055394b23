#include "platform/forms/IniFile.h"

#include <vector>

#include "platform/Win32.h"
#include "platform/forms/Exceptions.h"
#include "platform/forms/IniInteger.h"

namespace {

// The key's text read with a buffer of `size` characters (terminator included);
// the platform cuts a longer text to size - 1 characters.
std::string ReadText(const std::string& section, const std::string& ident, const std::string& defaultValue,
                     const std::string& fileName, DWORD size) {
  std::vector<char> buffer(size);
  const DWORD length = GetPrivateProfileString(section.c_str(), ident.c_str(), defaultValue.c_str(), buffer.data(),
                                               size, fileName.c_str());
  return std::string(buffer.data(), length);
}

// Integers are read from at most this many characters of the key's text.
constexpr DWORD kIntegerTextBuffer = 1024;

}  // namespace

std::string TIniFile::ReadString(std::string_view section, std::string_view ident,
                                 std::string_view defaultValue) const {
  const std::string sectionText(section), identText(ident), defaultText(defaultValue);
  // A text that fills the buffer may have been cut: read again with more room.
  for (DWORD size = 256;; size *= 2) {
    std::string text = ReadText(sectionText, identText, defaultText, FFileName, size);
    if (text.size() < size - 1) return text;
  }
}

std::optional<int32_t> TIniFile::ReadStoredInteger(std::string_view section, std::string_view ident) const {
  return ParseIniInteger(ReadText(std::string(section), std::string(ident), "", FFileName, kIntegerTextBuffer));
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view ident, int32_t defaultValue) const {
  return ReadStoredInteger(section, ident).value_or(defaultValue);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view ident, bool defaultValue) const {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
  if (!WritePrivateProfileString(std::string(section).c_str(), std::string(ident).c_str(), std::string(value).c_str(),
                                 FFileName.c_str())) {
    FLastError = GetLastError();
    throw Exception("Unable to write to %s", {FFileName});
  }
}

void TIniFile::WriteInteger(std::string_view section, std::string_view ident, int32_t value) {
  WriteString(section, ident, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}
