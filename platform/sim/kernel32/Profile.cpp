// The private-profile (INI file) functions. Every change is made to the file
// as it is on disk at that moment, under the folder's lock, and written
// through atomically, so changes of several programs interleave and a failed
// write leaves the file as it was.
#include "platform/sim/api/Profile.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/sim/kernel32/AtomicFile.h"
#include "platform/sim/core/Blanks.h"
#include "platform/sim/kernel32/ProfileDocument.h"
#include "platform/sim/drivers/ProfileDriver.h"
#include "platform/sim/core/TextCopy.h"
#include "platform/sim/core/TextEncoding.h"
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

sim::ProfileFileUse fileUse;

// What a file's status says about its contents: equal identities mean the
// same bytes, unless the file was changed within the granularity of its times.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  timespec modified{}, changed{};

  bool operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
  }
};

// A file last changed this long before it was read cannot have changed since
// without its times showing it.
constexpr auto kSettledAfter = std::chrono::seconds(2);

// Like Windows, the profile functions keep the file they used last: its
// bytes and what they parse to. A file read again holding the same bytes is
// not parsed again, and one whose status is unchanged since it had settled is
// not read again either, so a load of many values reads and parses it once.
struct CachedProfile {
  std::filesystem::path file;
  std::string bytes;
  sim::TextEncoding encoding = sim::TextEncoding::Plain;
  sim::ProfileDocument document;
  std::optional<FileIdentity> settled;  // the status it had when read, once it had settled
};
CachedProfile cache;

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

bool HasSettled(const FileIdentity& identity) {
  using namespace std::chrono;
  const auto modified = seconds(identity.modified.tv_sec) + nanoseconds(identity.modified.tv_nsec);
  return system_clock::now().time_since_epoch() - modified > kSettledAfter;
}

// Makes the cache hold `bytes`, just read from `file`; ERROR_INVALID_DATA
// for text in an encoding the profile functions do not read.
DWORD CacheContents(const std::filesystem::path& file, const std::string& bytes) {
  if (cache.file == file && cache.bytes == bytes) return ERROR_SUCCESS;
  std::string error;
  std::optional<sim::DecodedText> decoded = sim::DecodeText(bytes, error);
  if (!decoded) return ERROR_INVALID_DATA;
  ++fileUse.parses;
  cache.file = file;
  cache.bytes = bytes;
  cache.encoding = decoded->encoding;
  cache.document = sim::ProfileDocument::Parse(decoded->text);
  cache.settled.reset();
  return ERROR_SUCCESS;
}

// The file's document as it is on disk now; an empty one for a file that
// cannot be read, with `error` telling why.
const sim::ProfileDocument& ReadProfile(const std::filesystem::path& file, DWORD& error) {
  static const sim::ProfileDocument empty;
  const std::optional<FileIdentity> identity = IdentityOf(file);
  if (identity && cache.file == file && cache.settled == identity) {
    error = ERROR_SUCCESS;
    return cache.document;
  }
  std::string bytes;
  ++fileUse.reads;
  sim::FileResult read = sim::ReadWholeFile(file, bytes);
  error = read ? CacheContents(file, bytes) : read.error;
  if (error != ERROR_SUCCESS) return empty;
  // The status taken before reading: a change made since shows as another one.
  if (identity && HasSettled(*identity)) cache.settled = identity;
  return cache.document;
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
  const sim::ProfileDocument& document = ReadProfile(ResolveProfilePath(fileName, false), readError);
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
  const sim::ProfileDocument& document = ReadProfile(ResolveProfilePath(fileName, false), readError);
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
    // All three null asks Windows to flush its cache, which always answers FALSE;
    // the cache here is written through.
    SetLastError(key || value ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS);
    return FALSE;
  }
  if (!IsWritable(section, key, value)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::filesystem::path file = ResolveProfilePath(fileName, true);
  std::optional<sim::ProfileDocument> written;
  std::string writtenBytes;
  sim::FileResult result = sim::UpdateFileAtomically(file, [&](std::string& bytes) {
    // Only a file that does not exist yet may be started afresh; one that cannot be read is never replaced.
    if (DWORD error = CacheContents(file, bytes); error != ERROR_SUCCESS) return sim::FileResult{error, {}};
    sim::ProfileDocument document = cache.document;
    bool changed = true;
    if (!key)
      changed = document.RemoveSection(section);
    else if (!value)
      changed = document.RemoveKey(section, key);
    else
      document.SetValue(section, key, value);
    // Nothing to delete: the file stays as it is.
    if (changed) {
      bytes = sim::EncodeText(document.Text(), cache.encoding);
      writtenBytes = bytes;
      written = std::move(document);
    }
    return sim::FileResult{};
  });
  if (!result) {
    SetLastError(result.error);
    return FALSE;
  }
  if (written) {
    cache.document = std::move(*written);
    cache.bytes = std::move(writtenBytes);
    cache.settled.reset();  // the status after the write may already be another program's
  }
  return TRUE;
}

namespace sim {

ProfileFileUse ProfileFileUseSoFar() { return fileUse; }

}  // namespace sim
