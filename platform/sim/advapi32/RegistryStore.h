// The simulated registry as the process sees it: its keys, the handles opened
// on them and the file that keeps them. There is one, like the machine's
// registry; the Reg* functions and the driver both work through it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/core/HandleTable.h"
#include "platform/sim/advapi32/RegistryTree.h"
#include "platform/sim/core/TextEncoding.h"

namespace sim {

class RegistryStore {
 public:
  // Forgets every key, handle and refusal and loads `file` (empty: keep the
  // registry in memory only). A missing file is an empty registry, created by
  // the first change. A file that cannot be read or parsed is reported by
  // LoadError(), is never written, and every change fails (ERROR_ACCESS_DENIED
  // for a file that cannot be read, ERROR_BADDB for one that cannot be parsed)
  // until another file is chosen.
  //
  // Other programs may share the file. Each change reads it again under the
  // folder's lock and is made to the keys as the file holds them then, so what
  // the others changed in between is kept, and seen from then on.
  void UseFile(std::filesystem::path file);
  // Back to the state of a new process: the next use loads the default file.
  void Reset();
  const std::filesystem::path& File();
  const std::string& LoadError();
  // While set, opening, creating or changing anything under `root` fails with
  // ERROR_ACCESS_DENIED.
  void SetRootAccessDenied(RegistryRoot root, bool denied);

  // Each of these answers the Win32 status of the Reg* function it serves.
  LSTATUS OpenKey(HKEY parent, std::string_view subKey, REGSAM access, HKEY& result);
  LSTATUS CreateKey(HKEY parent, std::string_view subKey, REGSAM access, HKEY& result, DWORD& disposition);
  LSTATUS CloseKey(HKEY key);
  // The key behind a handle opened with the `needed` rights; valid until the next change.
  LSTATUS ReadKey(HKEY key, REGSAM needed, const RegistryKey*& result);
  LSTATUS SetValue(HKEY key, RegistryValue value);
  LSTATUS DeleteValue(HKEY key, std::string_view valueName);
  LSTATUS DeleteKey(HKEY parent, std::string_view subKey);
  LSTATUS FlushKey(HKEY key);
  std::size_t OpenHandleCount() const { return handles_.Size(); }

 private:
  struct OpenHandle {
    RegistryRoot root = RegistryRoot::CurrentUser;
    std::uint64_t keyId = 0;
    REGSAM access = 0;
  };

  // Loads the default file on first use, reporting on stderr a file that
  // cannot be loaded, since no caller asked for it and could report it.
  void EnsureLoaded();
  void SetLoadError(LSTATUS status, const std::string& what);
  // ERROR_INVALID_HANDLE for a handle never opened or already closed,
  // ERROR_KEY_DELETED for one whose key was deleted.
  LSTATUS Resolve(HKEY key, OpenHandle& handle) const;
  // Resolves `parent` and splits `subKey` into the names below it, refusing
  // a root whose access is denied. Opening, creating and deleting keys start here.
  LSTATUS ResolvePath(HKEY parent, std::string_view subKey, OpenHandle& base, std::vector<std::string>& names);
  // Resolves a handle through which a value is about to be set or deleted.
  LSTATUS ResolveForValueChange(HKEY key, OpenHandle& handle);
  // Finds the existing key of `tree` that `names` leads to from `from`, or null.
  static const RegistryKey* Walk(const RegistryTree& tree, const OpenHandle& from,
                                 const std::vector<std::string>& names);
  HKEY AddHandle(const OpenHandle& handle);
  // Runs `change` (answering a status) on a copy of the tree as the file holds
  // it now and keeps the copy only once the file holds it too, so a failed
  // write leaves both memory and file as they were.
  template <class Change>
  LSTATUS Commit(Change&& change);
  // The keys `text`, just read from the file, holds, with the ids of the keys
  // known so far; ERROR_BADDB when it cannot be parsed.
  LSTATUS ReadTree(std::string_view text, RegistryTree& tree, std::uint64_t& nextKeyId) const;

  bool loaded_ = false;
  std::filesystem::path file_;
  std::string fileText_;  // the file as last read or written, to tell when another program changed it
  TextEncoding encoding_ = TextEncoding::Plain;
  std::string loadError_;
  LSTATUS loadStatus_ = ERROR_SUCCESS;
  RegistryTree tree_;
  std::uint64_t nextKeyId_ = kFirstKeyId;
  // Handle values are never reused, not even when another file is chosen, so
  // a stale one stays invalid.
  HandleTable<OpenHandle, HKEY> handles_{0};
  std::array<bool, 2> denied_{};
};

RegistryStore& TheRegistry();

}  // namespace sim
