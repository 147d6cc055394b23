// Whole-file access for the simulated platform's stores (registry, INI files):
// read a file at once, and replace one so that no reader, crash or failed write
// ever sees it torn or half written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sim/api/Kernel.h"

namespace sim {

struct FileResult {
  DWORD error = ERROR_SUCCESS;  // the Win32 code a caller reports
  std::string detail;           // what the host said, for diagnostics

  explicit operator bool() const { return error == ERROR_SUCCESS; }
};

// Reads the whole file into `contents`. A missing file answers
// ERROR_FILE_NOT_FOUND, a missing folder ERROR_PATH_NOT_FOUND, a folder or an
// unreadable file ERROR_ACCESS_DENIED.
FileResult ReadWholeFile(const std::filesystem::path& file, std::string& contents);

// Writes `contents` to a new file in the same folder, flushes it to disk and
// renames it over `file`. On failure `file` is as it was and the temporary file
// is gone. A missing folder answers ERROR_PATH_NOT_FOUND; a folder that cannot
// be written, a read-only file or a folder in the file's place answer
// ERROR_ACCESS_DENIED. An existing file keeps its permissions; writing through
// a symbolic link replaces the file it names. Temporary files that earlier
// writes of the same file left behind when their process was killed are
// removed first.
FileResult ReplaceFileAtomically(const std::filesystem::path& file, std::string_view contents);

// Makes the next ReplaceFileAtomically stop half way through writing and fail
// with ERROR_WRITE_FAULT, as a full disk or an I/O error would; false disarms it.
void FailNextFileWrite(bool fail = true);

}  // namespace sim
