#include "platform/sim/RegistryStore.h"

#include <cstdio>
#include <system_error>

#include "platform/sim/AtomicFile.h"
#include "platform/sim/RegistryFileFormat.h"
#include "platform/sim/StatePaths.h"

namespace sim {

namespace {

// Generic rights a caller may ask for instead of the key-specific ones.
constexpr REGSAM kGenericRead = 0x80000000;
constexpr REGSAM kGenericWrite = 0x40000000;
constexpr REGSAM kGenericAll = 0x10000000;
constexpr REGSAM kMaximumAllowed = 0x02000000;

REGSAM GrantedRights(REGSAM desired) {
  REGSAM granted = desired & KEY_ALL_ACCESS;
  if (desired & kGenericRead) granted |= KEY_READ;
  if (desired & kGenericWrite) granted |= KEY_WRITE;
  if (desired & (kGenericAll | kMaximumAllowed)) granted |= KEY_ALL_ACCESS;
  return granted;
}

FILETIME Now() { return ToFileTime(std::chrono::system_clock::now()); }

std::size_t RootIndex(RegistryRoot root) { return static_cast<std::size_t>(root); }

}  // namespace

RegistryStore& TheRegistry() {
  static RegistryStore registry;
  return registry;
}

void RegistryStore::UseFile(std::filesystem::path file) {
  loaded_ = true;
  file_ = std::move(file);
  loadError_.clear();
  tree_ = RegistryTree();
  handles_.clear();
  denied_ = {};
  if (file_.empty()) return;

  std::string text;
  FileResult read = ReadWholeFile(file_, text);
  // A registry that was never written has no file (or folder) yet; the first change makes both.
  if (read.error == ERROR_FILE_NOT_FOUND || read.error == ERROR_PATH_NOT_FOUND) return;
  if (!read) {
    ReportLoadError("cannot be read (" + read.detail + ")");
    return;
  }
  ParsedRegistryFile parsed = ParseRegistryFile(text);
  if (!parsed.ok()) {
    ReportLoadError("line " + std::to_string(parsed.errorLine) + ": " + parsed.error);
    return;
  }
  tree_ = std::move(parsed.tree);
  std::error_code error;
  auto modified = std::filesystem::last_write_time(file_, error);
  FILETIME stamp = error ? Now() : ToFileTime(std::chrono::file_clock::to_sys(modified));
  for (RegistryRoot root : kRegistryRoots) {
    AssignKeyIds(tree_.Root(root), nextKeyId_);
    StampKeys(tree_.Root(root), stamp);
  }
}

void RegistryStore::Reset() {
  UseFile({});
  loaded_ = false;
}

const std::filesystem::path& RegistryStore::File() {
  EnsureLoaded();
  return file_;
}

const std::string& RegistryStore::LoadError() {
  EnsureLoaded();
  return loadError_;
}

void RegistryStore::SetRootAccessDenied(RegistryRoot root, bool denied) {
  EnsureLoaded();  // loading later would clear the refusal
  denied_[RootIndex(root)] = denied;
}

void RegistryStore::EnsureLoaded() {
  if (!loaded_) UseFile(DefaultRegistryFile());
}

void RegistryStore::ReportLoadError(const std::string& what) {
  loadError_ = "registry file " + file_.string() + ", " + what;
  std::fprintf(stderr, "%s; the file is left as it is and registry changes fail until it is mended\n",
               loadError_.c_str());
}

LSTATUS RegistryStore::Resolve(HKEY key, OpenHandle& handle) const {
  if (auto root = RootFromHandle(key)) {
    handle = {*root, tree_.Root(*root).id, KEY_ALL_ACCESS};
    return ERROR_SUCCESS;
  }
  auto it = handles_.find(reinterpret_cast<std::uintptr_t>(key));
  if (it == handles_.end()) return ERROR_INVALID_HANDLE;
  if (!FindKeyById(tree_.Root(it->second.root), it->second.keyId)) return ERROR_KEY_DELETED;
  handle = it->second;
  return ERROR_SUCCESS;
}

LSTATUS RegistryStore::ResolvePath(HKEY parent, std::string_view subKey, OpenHandle& base,
                                   std::vector<std::string>& names) {
  EnsureLoaded();
  if (LSTATUS status = Resolve(parent, base); status != ERROR_SUCCESS) return status;
  if (denied_[RootIndex(base.root)]) return ERROR_ACCESS_DENIED;
  return SplitKeyPath(subKey, names);
}

LSTATUS RegistryStore::ResolveForValueChange(HKEY key, OpenHandle& handle) {
  EnsureLoaded();
  if (LSTATUS status = Resolve(key, handle); status != ERROR_SUCCESS) return status;
  if (denied_[RootIndex(handle.root)] || !(handle.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

const RegistryKey* RegistryStore::Walk(const OpenHandle& from, const std::vector<std::string>& names) const {
  const RegistryKey* key = FindKeyById(tree_.Root(from.root), from.keyId);
  for (const std::string& name : names) {
    if (!key) break;
    key = key->FindSubkey(name);
  }
  return key;
}

HKEY RegistryStore::AddHandle(const OpenHandle& handle) {
  lastHandle_ += 4;  // multiples of four, like kernel handles
  handles_[lastHandle_] = handle;
  return reinterpret_cast<HKEY>(lastHandle_);
}

template <class Change>
LSTATUS RegistryStore::Commit(Change&& change) {
  if (!loadError_.empty()) return ERROR_BADDB;
  RegistryTree next = tree_;
  std::uint64_t nextKeyId = nextKeyId_;
  change(next, nextKeyId);
  if (!file_.empty()) {
    std::error_code ignored;  // a folder that cannot be made shows up as the write's failure
    std::filesystem::create_directories(file_.parent_path(), ignored);
    FileResult written = ReplaceFileAtomically(file_, FormatRegistryFile(next));
    if (!written) {
      std::fprintf(stderr, "registry file %s not written: %s\n", file_.string().c_str(), written.detail.c_str());
      return ERROR_CANTWRITE;
    }
  }
  tree_ = std::move(next);
  nextKeyId_ = nextKeyId;
  return ERROR_SUCCESS;
}

LSTATUS RegistryStore::OpenKey(HKEY parent, std::string_view subKey, REGSAM access, HKEY& result) {
  OpenHandle base;
  std::vector<std::string> names;
  if (LSTATUS status = ResolvePath(parent, subKey, base, names); status != ERROR_SUCCESS) return status;
  const RegistryKey* key = Walk(base, names);
  if (!key) return ERROR_FILE_NOT_FOUND;
  result = AddHandle({base.root, key->id, GrantedRights(access)});
  return ERROR_SUCCESS;
}

LSTATUS RegistryStore::CreateKey(HKEY parent, std::string_view subKey, REGSAM access, HKEY& result,
                                 DWORD& disposition) {
  OpenHandle base;
  std::vector<std::string> names;
  if (LSTATUS status = ResolvePath(parent, subKey, base, names); status != ERROR_SUCCESS) return status;

  const RegistryKey* deepest = FindKeyById(tree_.Root(base.root), base.keyId);
  std::size_t existing = 0;
  for (; existing < names.size(); ++existing) {
    const RegistryKey* subkey = deepest->FindSubkey(names[existing]);
    if (!subkey) break;
    deepest = subkey;
  }
  if (existing == names.size()) {
    result = AddHandle({base.root, deepest->id, GrantedRights(access)});
    disposition = REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
  }

  // Nothing deeper can exist, so only creating needs the check.
  if (*KeyDepthById(tree_.Root(base.root), deepest->id) + (names.size() - existing) > kMaxKeyDepth)
    return ERROR_INVALID_PARAMETER;

  std::uint64_t createdId = 0;
  LSTATUS status = Commit([&](RegistryTree& next, std::uint64_t& nextKeyId) {
    RegistryKey* key = FindKeyById(next.Root(base.root), deepest->id);
    const FILETIME now = Now();
    key->lastWrite = now;
    for (std::size_t i = existing; i < names.size(); ++i) {
      key = &key->AddSubkey(names[i]);
      key->id = nextKeyId++;
      key->lastWrite = now;
    }
    createdId = key->id;
  });
  if (status != ERROR_SUCCESS) return status;
  result = AddHandle({base.root, createdId, GrantedRights(access)});
  disposition = REG_CREATED_NEW_KEY;
  return ERROR_SUCCESS;
}

LSTATUS RegistryStore::CloseKey(HKEY key) {
  EnsureLoaded();
  if (RootFromHandle(key)) return ERROR_SUCCESS;
  return handles_.erase(reinterpret_cast<std::uintptr_t>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegistryStore::ReadKey(HKEY key, REGSAM needed, const RegistryKey*& result) {
  EnsureLoaded();
  OpenHandle handle;
  if (LSTATUS status = Resolve(key, handle); status != ERROR_SUCCESS) return status;
  if ((handle.access & needed) != needed) return ERROR_ACCESS_DENIED;
  result = FindKeyById(tree_.Root(handle.root), handle.keyId);
  return ERROR_SUCCESS;
}

LSTATUS RegistryStore::SetValue(HKEY key, RegistryValue value) {
  OpenHandle handle;
  if (LSTATUS status = ResolveForValueChange(key, handle); status != ERROR_SUCCESS) return status;
  return Commit([&](RegistryTree& next, std::uint64_t&) {
    RegistryKey* target = FindKeyById(next.Root(handle.root), handle.keyId);
    target->SetValue(std::move(value));
    target->lastWrite = Now();
  });
}

LSTATUS RegistryStore::DeleteValue(HKEY key, std::string_view valueName) {
  OpenHandle handle;
  if (LSTATUS status = ResolveForValueChange(key, handle); status != ERROR_SUCCESS) return status;
  if (!FindKeyById(tree_.Root(handle.root), handle.keyId)->FindValue(valueName)) return ERROR_FILE_NOT_FOUND;
  return Commit([&](RegistryTree& next, std::uint64_t&) {
    RegistryKey* target = FindKeyById(next.Root(handle.root), handle.keyId);
    target->RemoveValue(valueName);
    target->lastWrite = Now();
  });
}

LSTATUS RegistryStore::DeleteKey(HKEY parent, std::string_view subKey) {
  OpenHandle base;
  std::vector<std::string> names;
  if (LSTATUS status = ResolvePath(parent, subKey, base, names); status != ERROR_SUCCESS) return status;
  const RegistryKey* target = Walk(base, names);
  if (!target) return ERROR_FILE_NOT_FOUND;
  // A root cannot go, and a key must lose its subkeys first.
  if (target->id == tree_.Root(base.root).id || !target->subkeys.empty()) return ERROR_ACCESS_DENIED;
  const std::uint64_t targetId = target->id;
  return Commit([&](RegistryTree& next, std::uint64_t&) {
    RegistryKey* owner = FindParentById(next.Root(base.root), targetId);
    const std::string name = FindKeyById(*owner, targetId)->name;
    owner->RemoveSubkey(name);
    owner->lastWrite = Now();
  });
}

LSTATUS RegistryStore::FlushKey(HKEY key) {
  EnsureLoaded();
  OpenHandle handle;
  // Every change is on disk before its call returns, so there is nothing left to write.
  return Resolve(key, handle);
}

}  // namespace sim
