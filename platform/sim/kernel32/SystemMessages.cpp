// The system's texts for the error codes the simulated platform reports.
#include <cstring>
#include <string>
#include <string_view>

#include "platform/Win32.h"
#include "platform/sim/core/WideText.h"

namespace {

// Pairs an error code with its message text, without the line end FormatMessage adds.
struct MessageText {
  DWORD code;
  std::string_view text;
};

// Searched front to back; a code that appears twice gets its first text.
constexpr MessageText kMessages[] = {
    {ERROR_SUCCESS, "The operation completed successfully."},
    {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
    {ERROR_PATH_NOT_FOUND, "The system cannot find the path specified."},
    {ERROR_ACCESS_DENIED, "Access is denied."},
    {ERROR_INVALID_HANDLE, "The handle is invalid."},
    {ERROR_NOT_ENOUGH_MEMORY, "Not enough memory resources are available to process this command."},
    {ERROR_INVALID_DATA, "The data is invalid."},
    {ERROR_OUTOFMEMORY, "Not enough memory resources are available to complete this operation."},
    {ERROR_WRITE_FAULT, "The system cannot write to the specified device."},
    {ERROR_NOT_SUPPORTED, "The request is not supported."},
    {ERROR_FILE_EXISTS, "The file exists."},
    {ERROR_INVALID_PARAMETER, "The parameter is incorrect."},
    {ERROR_DISK_FULL, "There is not enough space on the disk."},
    {ERROR_INSUFFICIENT_BUFFER, "The data area passed to a system call is too small."},
    {ERROR_INVALID_NAME, "The filename, directory name, or volume label syntax is incorrect."},
    {ERROR_BAD_PATHNAME, "The specified path is invalid."},
    {ERROR_ALREADY_EXISTS, "Cannot create a file when that file already exists."},
    {ERROR_MORE_DATA, "More data is available."},
    {ERROR_NO_MORE_ITEMS, "No more data is available."},
    {ERROR_INVALID_FLAGS, "Invalid flags."},
    {ERROR_BADDB, "The configuration registry database is corrupt."},
    {ERROR_BADKEY, "The configuration registry key is invalid."},
    {ERROR_CANTOPEN, "The configuration registry key could not be opened."},
    {ERROR_CANTREAD, "The configuration registry key could not be read."},
    {ERROR_CANTWRITE, "The configuration registry key could not be written."},
    {ERROR_KEY_DELETED, "Illegal operation attempted on a registry key that has been marked for deletion."},
    {ERROR_NO_UNICODE_TRANSLATION, "No mapping for the Unicode character exists in the target multi-byte code page."},
};

}  // namespace

// Takes only system messages with inserts ignored and no source. The language and the arguments
// are never read, and each message is one fixed English line.
DWORD FormatMessage(DWORD flags, LPCVOID source, DWORD messageId, DWORD /*languageId*/, LPSTR buffer, DWORD size,
                    va_list* /*arguments*/) {
  if (flags != (FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS) || source != nullptr || !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  for (const MessageText& message : kMessages) {
    if (message.code != messageId) continue;
    const std::string_view lineEnd = "\r\n";
    const size_t length = message.text.size() + lineEnd.size();
    // The buffer must hold the text, CR LF and the terminator. "Access is denied." is 17
    // characters, so length is 19 and size must be at least 20.
    if (size <= length) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    std::memcpy(buffer, message.text.data(), message.text.size());
    std::memcpy(buffer + message.text.size(), lineEnd.data(), lineEnd.size());
    buffer[length] = '\0';
    // The answer leaves out the terminator.
    return static_cast<DWORD>(length);
  }
  // A code not in the table is refused.
  SetLastError(ERROR_MR_MID_NOT_FOUND);
  return 0;
}

DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size,
                     va_list* arguments) {
  // The texts are short: one line each.
  char narrow[512];
  // With no buffer the narrow call is not made. When the narrow call fails, it has already set the
  // last error.
  if (!buffer || FormatMessage(flags, source, messageId, languageId, narrow, sizeof narrow, arguments) == 0) {
    if (!buffer) SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::u16string text = sim::WideOf(narrow);
  // As in the narrow call, one unit must be left over for the terminator.
  if (size <= text.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The size check has passed, so the copy holds the whole text and returns its length.
  return static_cast<DWORD>(sim::CopyTruncated(text, buffer, size));
}
