#include "platform/forms/IniFile.h"

#include <array>
#include <vector>

#include "platform/Win32Sources.h"
#include "platform/forms/Exceptions.h"
#include "platform/forms/IniInteger.h"
#include "platform/forms/Utf16.h"

namespace appbar::forms {

namespace {

// The key's text read with a buffer of `size` characters (terminator included);
// the platform cuts a longer text to size - 1 characters.
WideString ReadText(const WideString& section, const WideString& ident, const WideString& defaultValue,
                    const WideString& fileName, DWORD size) {
  std::vector<WCHAR> buffer(size);
  const DWORD length = GetPrivateProfileStringW(section.c_str(), ident.c_str(), defaultValue.c_str(), buffer.data(),
                                                size, fileName.c_str());
  return WideString(buffer.data(), length);
}

// Integers are read from at most this many characters of the key's text.
constexpr DWORD kIntegerTextBuffer = 1024;

bool HasFolder(std::string_view fileName) { return fileName.find_first_of("\\/:") != std::string_view::npos; }

bool FileExists(const WideString& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The user's roaming application-data folder, or empty when the system has none.
WideString AppDataFolder() {
  std::array<WCHAR, MAX_PATH> path{};
  // Flags 0: the folder's current path, not its default one.
  if (SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, path.data()) != S_OK) return {};
  return WideString(path.data());
}

WideString WindowsFolder() {
  std::array<WCHAR, MAX_PATH> path{};
  const UINT length = GetWindowsDirectoryW(path.data(), static_cast<UINT>(path.size()));
  return length && length < path.size() ? WideString(path.data(), length) : WideString();
}

WideString InFolder(const WideString& folder, const WideString& name) {
  WideString path = folder;
  if (!path.empty() && path.back() != WCHAR('\\') && path.back() != WCHAR('/')) path += WCHAR('\\');
  return path + name;
}

}  // namespace

TIniFile::TIniFile(std::string fileName) : FFileName(std::move(fileName)), FPath(ToUtf16(FFileName)) {
  if (FFileName.empty() || HasFolder(FFileName)) return;
  const WideString appData = AppDataFolder();
  // Without one the system's own place for the name is all there is.
  if (appData.empty()) return;
  const WideString name = FPath;
  FPath = InFolder(appData, name);
  if (const WideString windows = WindowsFolder(); !windows.empty()) FEarlierPath = InFolder(windows, name);
}

std::string TIniFile::Path() const { return ToUtf8(FPath); }

const WideString& TIniFile::ReadPath() const {
  return !FEarlierPath.empty() && !FileExists(FPath) && FileExists(FEarlierPath) ? FEarlierPath : FPath;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view ident,
                                 std::string_view defaultValue) const {
  const WideString sectionText = ToUtf16(section), identText = ToUtf16(ident), defaultText = ToUtf16(defaultValue);
  const WideString& path = ReadPath();
  // A text that fills the buffer may have been cut: read again with more room.
  for (DWORD size = 256;; size *= 2) {
    const WideString text = ReadText(sectionText, identText, defaultText, path, size);
    if (text.size() < size - 1) return ToUtf8(text);
  }
}

std::optional<int32_t> TIniFile::ReadStoredInteger(std::string_view section, std::string_view ident) const {
  return ParseIniInteger(
      ToUtf8(ReadText(ToUtf16(section), ToUtf16(ident), WideString(), ReadPath(), kIntegerTextBuffer)));
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view ident, int32_t defaultValue) const {
  return ReadStoredInteger(section, ident).value_or(defaultValue);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view ident, bool defaultValue) const {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
  const WideString sectionText = ToUtf16(section), identText = ToUtf16(ident), valueText = ToUtf16(value);
  // The file still kept where it used to be moves here whole with the first write.
  const bool moved = &ReadPath() != &FPath;
  if ((moved && !CopyFileW(FEarlierPath.c_str(), FPath.c_str(), TRUE)) ||
      !WritePrivateProfileStringW(sectionText.c_str(), identText.c_str(), valueText.c_str(), FPath.c_str())) {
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

}  // namespace appbar::forms
