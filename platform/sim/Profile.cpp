// The private-profile (INI file) functions. Every call reads the file afresh
// and every change is written through atomically, so nothing is cached and a
// failed write leaves the file as it was.
#include "platform/sim/api/Profile.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/sim/AtomicFile.h"
#include "platform/sim/Blanks.h"
#include "platform/sim/ProfileDocument.h"
#include "platform/sim/ProfileDriver.h"
#include "platform/sim/TextCopy.h"
#include "platform/sim/api/Kernel.h"

namespace {

// Windows looks for a file named without a folder in the Windows directory,
// and for none at all in WIN.INI. Both separators count, so Windows-style
// relative paths keep working.
std::filesystem::path ResolveProfilePath(LPCSTR fileName, bool forWriting) {
  std::string name = fileName ? fileName : "win.ini";
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.find('/') != std::string::npos) return name;
  std::filesystem::path folder = sim::WindowsDirectory();
  if (forWriting) {
    std::error_code ignored;  // a folder that cannot be made shows up as the write's failure
    std::filesystem::create_directories(folder, ignored);
  }
  return folder / name;
}

// The file's contents, empty for a file that cannot be read; `error` tells which.
sim::ProfileDocument ReadProfile(const std::filesystem::path& file, DWORD& error) {
  std::string text;
  sim::FileResult read = sim::ReadWholeFile(file, text);
  error = read.error;
  return read ? sim::ProfileDocument::Parse(text) : sim::ProfileDocument();
}

// Copies text and its terminator, cut to fit, and tells a cut with ERROR_MORE_DATA.
DWORD CopyText(std::string_view text, LPSTR buffer, DWORD size) {
  std::size_t copied = sim::CopyTruncated(text, buffer, size);
  if (copied < text.size()) SetLastError(ERROR_MORE_DATA);
  return static_cast<DWORD>(copied);
}

// Copies names as a list of null-terminated strings ended by one more null.
// When it does not fit, the last string is cut and followed by two nulls and
// the answer is size - 2.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
  std::string list;
  for (const std::string& name : names) {
    list += name;
    list += '\0';
  }
  if (list.size() < size) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    if (list.empty() && size > 1) buffer[1] = '\0';  // an empty list still reads as ended twice
    return static_cast<DWORD>(list.size());
  }
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, list.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  SetLastError(ERROR_MORE_DATA);
  return size - 2;
}

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Names that would read back as something else once written are refused
// rather than allowed to corrupt the file: a line break would start a new
// line, "]" would end the section name early, "=" would split the key, and a
// key starting with "[" or ";" would read as a section or a comment.
bool IsWritable(LPCSTR section, LPCSTR key, LPCSTR value) {
  std::string_view sectionText(section);
  if (HoldsLineBreak(sectionText) || sectionText.find(']') != std::string_view::npos) return false;
  if (key) {
    std::string_view keyText(key);
    std::string_view start = sim::TrimLeadingBlanks(keyText);
    if (HoldsLineBreak(keyText) || keyText.find('=') != std::string_view::npos) return false;
    if (!start.empty() && (start.front() == '[' || start.front() == ';')) return false;
  }
  return !value || !HoldsLineBreak(value);
}

}  // namespace

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                              LPCSTR fileName) {
  if (!buffer || size == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  DWORD readError = ERROR_SUCCESS;
  sim::ProfileDocument document = ReadProfile(ResolveProfilePath(fileName, false), readError);
  // A missing or unreadable file reads as an empty one.
  SetLastError(readError);

  if (!section) return CopyList(document.SectionNames(), buffer, size);
  if (!key) return CopyList(document.KeyNames(section).value_or(std::vector<std::string>()), buffer, size);

  if (auto value = document.Value(section, key)) {
    SetLastError(ERROR_SUCCESS);
    return CopyText(*value, buffer, size);
  }
  // Windows drops the default's trailing blanks.
  std::string_view fallback = sim::TrimTrailingBlanks(defaultValue ? defaultValue : "");
  SetLastError(ERROR_FILE_NOT_FOUND);
  return CopyText(fallback, buffer, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  if (!section || !key) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return static_cast<UINT>(defaultValue);
  }
  DWORD readError = ERROR_SUCCESS;
  sim::ProfileDocument document = ReadProfile(ResolveProfilePath(fileName, false), readError);
  auto value = document.Value(section, key);
  if (!value || value->empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return static_cast<UINT>(defaultValue);
  }
  SetLastError(ERROR_SUCCESS);
  // Leading digits count ("102abc" is 102); a negative number reads as zero, as on Windows.
  std::string_view text = *value;
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  UINT number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    number = number * 10 + static_cast<UINT>(c - '0');
  }
  return negative ? 0 : number;
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (!section) {
    // All three null asks Windows to flush its cache, which always answers FALSE; there is no cache here.
    SetLastError(key || value ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS);
    return FALSE;
  }
  if (!IsWritable(section, key, value)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::filesystem::path file = ResolveProfilePath(fileName, true);
  DWORD readError = ERROR_SUCCESS;
  sim::ProfileDocument document = ReadProfile(file, readError);
  // Only a file that does not exist yet may be started afresh; one that cannot be read is never replaced.
  if (readError != ERROR_SUCCESS && readError != ERROR_FILE_NOT_FOUND) {
    SetLastError(readError);
    return FALSE;
  }

  bool changed = true;
  if (!key)
    changed = document.RemoveSection(section);
  else if (!value)
    changed = document.RemoveKey(section, key);
  else
    document.SetValue(section, key, value);
  if (!changed) return TRUE;  // nothing to delete: the file stays as it is

  sim::FileResult written = sim::ReplaceFileAtomically(file, document.Text());
  if (!written) {
    SetLastError(written.error);
    return FALSE;
  }
  return TRUE;
}
