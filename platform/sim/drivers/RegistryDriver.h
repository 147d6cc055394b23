// Test and tool control over the simulated registry: which file keeps it, what
// went wrong loading it, and refusals to provoke.
#pragma once

#include <filesystem>
#include <string>

#include "platform/sim/api/Registry.h"

namespace sim {

// Drops every key, open handle and refusal and loads `file` now; an empty path
// keeps the registry in memory only. A missing file is an empty registry that
// the first change creates (folders included). Answers false when the file
// cannot be read or is malformed: RegistryLoadError() then says why (naming
// the line), the caller reports it, the file is never written, and every
// change fails (ERROR_ACCESS_DENIED, or ERROR_BADDB for a malformed file).
// Until this is called, the first registry call loads DefaultRegistryFile()
// and reports a file it cannot load on stderr.
bool UseRegistryFile(const std::filesystem::path& file);

// The file in use; empty for an in-memory registry.
std::filesystem::path RegistryFilePath();

// Why the file in use could not be loaded ("registry file <path>, line 7: ..."), or empty.
std::string RegistryLoadError();

// While denied, opening, creating, deleting or writing anything under `root`
// (HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE) fails with ERROR_ACCESS_DENIED.
// Answers false for any other handle.
bool SetRootAccessDenied(HKEY root, bool denied);

// Key handles opened or created and not closed yet.
size_t OpenRegistryKeyCount();

// Back to a fresh process: no file loaded, no handles, no refusals; the next
// registry call loads the default file.
void ResetRegistry();

}  // namespace sim
