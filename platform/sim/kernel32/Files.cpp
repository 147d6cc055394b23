// The few file calls the framework makes besides the INI-file ones: where the
// Windows directory is, whether a file is there, and copying one.
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/sim/api/Kernel.h"
#include "platform/sim/core/WideText.h"
#include "platform/sim/drivers/ProfileDriver.h"
#include "platform/sim/kernel32/AtomicFile.h"

// With no buffer or one too small, this answers the size needed, terminator included; otherwise it
// answers the characters copied. A 10-character folder with size 10 gets 11.
UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size) {
  const std::u16string folder = sim::WideOf(sim::WindowsDirectory().string());
  if (!buffer || folder.size() >= size) return static_cast<UINT>(folder.size() + 1);
  return static_cast<UINT>(sim::CopyTruncated(folder, buffer, size));
}

DWORD GetFileAttributesW(LPCWSTR fileName) {
  // A null or empty name counts as a missing path.
  if (!fileName || !*fileName) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  const std::filesystem::path path = sim::HostPath(sim::NarrowArgument(fileName).text());
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  // Looks at the parent folder to tell a missing file from a missing folder. A bare name's parent
  // is the current folder ".".
  if (status.type() == std::filesystem::file_type::not_found || error) {
    std::error_code ignored;
    const bool folderThere =
        std::filesystem::is_directory(path.parent_path().empty() ? "." : path.parent_path(), ignored);
    SetLastError(folderThere ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  // Every existing kind of entry other than a directory reads as a normal file.
  return status.type() == std::filesystem::file_type::directory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists) {
  if (!existingFileName || !newFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::filesystem::path from = sim::HostPath(sim::NarrowArgument(existingFileName).text());
  const std::filesystem::path to = sim::HostPath(sim::NarrowArgument(newFileName).text());
  std::string bytes;
  // Reads the whole source before looking at the target, so a failed read leaves the target
  // untouched.
  if (sim::FileResult read = sim::ReadWholeFile(from, bytes); !read) {
    SetLastError(read.error);
    return FALSE;
  }
  std::error_code ignored;
  // symlink_status counts a link at the target as there, even when it leads nowhere.
  if (failIfExists && std::filesystem::exists(std::filesystem::symlink_status(to, ignored))) {
    SetLastError(ERROR_FILE_EXISTS);
    return FALSE;
  }
  if (sim::FileResult written = sim::ReplaceFileAtomically(to, bytes); !written) {
    SetLastError(written.error);
    return FALSE;
  }
  return TRUE;
}
