// Whole-file access for the simulated platform's stores (registry, INI files):
// read a file at once, and replace one so that no reader, crash or failed write
// ever sees it torn or half written.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/sim/api/Kernel.h"

namespace sim {

struct FileResult {
  DWORD error = ERROR_SUCCESS;  // the Win32 code a caller reports
  std::string detail;           // what the host said, without the file's name, for diagnostics

  explicit operator bool() const { return error == ERROR_SUCCESS; }
};

// Reads the whole file into `contents`. A missing file answers
// ERROR_FILE_NOT_FOUND, a missing folder ERROR_PATH_NOT_FOUND, a folder, a
// device or pipe, or an unreadable file ERROR_ACCESS_DENIED.
FileResult ReadWholeFile(const std::filesystem::path& file, std::string& contents);

// Writes `contents` to a new file in the same folder, flushes it to disk and
// renames it over `file`. On failure `file` is as it was and the temporary file
// is gone. A missing folder answers ERROR_PATH_NOT_FOUND; a folder that cannot
// be written, a read-only file (no write permission for anyone, which stops
// root as well, as the read-only attribute stops every user on Windows) and
// anything but a regular file in the file's place (a folder, a device, a pipe)
// answer ERROR_ACCESS_DENIED. An existing file keeps its permissions; writing
// through symbolic links replaces the regular file they lead to. Temporary
// files that earlier writes of the same file left behind when their process
// was killed are removed first.
FileResult ReplaceFileAtomically(const std::filesystem::path& file, std::string_view contents);

// Reads the file, hands its contents to `change` (empty for a file that does
// not exist yet) and replaces the file as ReplaceFileAtomically does with what
// `change` left, unless `change` fails (its result is answered) or left the
// contents as they were. Every update of a file in the folder, in any process,
// waits for the one before it to end, so no change made in between is lost.
FileResult UpdateFileAtomically(const std::filesystem::path& file,
                                const std::function<FileResult(std::string& contents)>& change);

// Makes the next file write stop half way through and fail with `error` (a
// write fault, or ERROR_DISK_FULL for a full disk); false disarms it.
void FailNextFileWrite(bool fail = true, DWORD error = ERROR_WRITE_FAULT);

}  // namespace sim
