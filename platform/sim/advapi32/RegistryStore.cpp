#include "platform/sim/advapi32/RegistryStore.h"

#include <cstdio>
#include <system_error>

#include "platform/sim/kernel32/AtomicFile.h"
#include "platform/sim/advapi32/RegistryFileFormat.h"
#include "platform/sim/core/StatePaths.h"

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
  fileText_.clear();
  encoding_ = TextEncoding::Plain;
  loadError_.clear();
  loadStatus_ = ERROR_SUCCESS;
  tree_ = RegistryTree();
  handles_.Clear();
  denied_ = {};
  if (file_.empty()) return;

  std::string text;
  FileResult read = ReadWholeFile(file_, text);
  // A registry that was never written has no file (or folder) yet; the first change makes both.
  if (read.error == ERROR_FILE_NOT_FOUND || read.error == ERROR_PATH_NOT_FOUND) return;
  if (!read) {
    SetLoadError(ERROR_ACCESS_DENIED, "cannot be read: " + read.detail);
    return;
  }
  ParsedRegistryFile parsed = ParseRegistryFile(text);
  if (!parsed.ok()) {
    SetLoadError(ERROR_BADDB, "line " + std::to_string(parsed.errorLine) + ": " + parsed.error);
    return;
  }
  tree_ = std::move(parsed.tree);
  fileText_ = std::move(text);
  encoding_ = parsed.encoding;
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
  if (loaded_) return;
  UseFile(DefaultRegistryFile());
  if (!loadError_.empty())
    std::fprintf(stderr, "%s; the file is left as it is and registry changes fail until it is mended\n",
                 loadError_.c_str());
}

void RegistryStore::SetLoadError(LSTATUS status, const std::string& what) {
  loadStatus_ = status;
  loadError_ = "registry file " + file_.string() + ", " + what;
}

LSTATUS RegistryStore::Resolve(HKEY key, OpenHandle& handle) const {
  if (auto root = RootFromHandle(key)) {
    handle = {*root, tree_.Root(*root).id, KEY_ALL_ACCESS};
    return ERROR_SUCCESS;
  }
  const OpenHandle* open = handles_.Find(key);
  if (!open) return ERROR_INVALID_HANDLE;
  if (!FindKeyById(tree_.Root(open->root), open->keyId)) return ERROR_KEY_DELETED;
  handle = *open;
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

const RegistryKey* RegistryStore::Walk(const RegistryTree& tree, const OpenHandle& from,
                                       const std::vector<std::string>& names) {
  const RegistryKey* key = FindKeyById(tree.Root(from.root), from.keyId);
  for (const std::string& name : names) {
    if (!key) break;
    key = key->FindSubkey(name);
  }
  return key;
}

HKEY RegistryStore::AddHandle(const OpenHandle& handle) { return handles_.Add(handle); }

LSTATUS RegistryStore::ReadTree(std::string_view text, RegistryTree& tree, std::uint64_t& nextKeyId) const {
  ParsedRegistryFile parsed = ParseRegistryFile(text);
  if (!parsed.ok()) return ERROR_BADDB;
  for (RegistryRoot root : kRegistryRoots) {
    RegistryKey& fresh = parsed.tree.Root(root);
    fresh.lastWrite = tree_.Root(root).lastWrite;
    CarryKeyIds(fresh, tree_.Root(root), nextKeyId, Now());
  }
  tree = std::move(parsed.tree);
  return ERROR_SUCCESS;
}

template <class Change>
LSTATUS RegistryStore::Commit(Change&& change) {
  if (!loadError_.empty()) return loadStatus_;
  RegistryTree next = tree_;
  std::uint64_t nextKeyId = nextKeyId_;
  if (file_.empty()) {
    LSTATUS status = change(next, nextKeyId);
    if (status != ERROR_SUCCESS) return status;
    tree_ = std::move(next);
    nextKeyId_ = nextKeyId;
    return ERROR_SUCCESS;
  }

  std::error_code ignored;  // a folder that cannot be made shows up as the write's failure
  std::filesystem::create_directories(file_.parent_path(), ignored);
  LSTATUS status = ERROR_SUCCESS;
  bool reread = false;
  std::string written;
  FileResult result = UpdateFileAtomically(file_, [&](std::string& text) {
    // Parsed again only when another program changed it since.
    if (text != fileText_) {
      status = ReadTree(text, next, nextKeyId);
      if (status != ERROR_SUCCESS) return FileResult{static_cast<DWORD>(status), "the file cannot be read any more"};
      reread = true;
      written = text;
    }
    status = change(next, nextKeyId);
    if (status != ERROR_SUCCESS) return FileResult{static_cast<DWORD>(status), {}};
    text = FormatRegistryFile(next, encoding_);
    written = text;
    return FileResult{};
  });
  if (!result) {
    // What another program changed is taken in when this change is refused; a
    // failed write leaves memory as it was.
    if (reread && status != ERROR_SUCCESS) {
      tree_ = std::move(next);
      nextKeyId_ = nextKeyId;
      fileText_ = std::move(written);
    }
    return status != ERROR_SUCCESS ? status : static_cast<LSTATUS>(result.error);
  }
  tree_ = std::move(next);
  nextKeyId_ = nextKeyId;
  fileText_ = std::move(written);
  return ERROR_SUCCESS;
}

LSTATUS RegistryStore::OpenKey(HKEY parent, std::string_view subKey, REGSAM access, HKEY& result) {
  OpenHandle base;
  std::vector<std::string> names;
  if (LSTATUS status = ResolvePath(parent, subKey, base, names); status != ERROR_SUCCESS) return status;
  const RegistryKey* key = Walk(tree_, base, names);
  if (!key) return ERROR_FILE_NOT_FOUND;
  result = AddHandle({base.root, key->id, GrantedRights(access)});
  return ERROR_SUCCESS;
}

LSTATUS RegistryStore::CreateKey(HKEY parent, std::string_view subKey, REGSAM access, HKEY& result,
                                 DWORD& disposition) {
  OpenHandle base;
  std::vector<std::string> names;
  if (LSTATUS status = ResolvePath(parent, subKey, base, names); status != ERROR_SUCCESS) return status;
  // Opening a key that exists writes nothing.
  if (const RegistryKey* key = Walk(tree_, base, names)) {
    result = AddHandle({base.root, key->id, GrantedRights(access)});
    disposition = REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
  }

  std::uint64_t keyId = 0;
  bool created = false;
  LSTATUS status = Commit([&](RegistryTree& next, std::uint64_t& nextKeyId) -> LSTATUS {
    RegistryKey* key = FindKeyById(next.Root(base.root), base.keyId);
    if (!key) return ERROR_KEY_DELETED;
    std::size_t existing = 0;
    for (; existing < names.size(); ++existing) {
      RegistryKey* subkey = key->FindSubkey(names[existing]);
      if (!subkey) break;
      key = subkey;
    }
    keyId = key->id;
    if (existing == names.size()) return ERROR_SUCCESS;  // another program made it in the meantime
    // Nothing deeper can exist, so only creating needs the check.
    if (*KeyDepthById(next.Root(base.root), key->id) + (names.size() - existing) > kMaxKeyDepth)
      return ERROR_INVALID_PARAMETER;
    const FILETIME now = Now();
    key->lastWrite = now;
    for (std::size_t i = existing; i < names.size(); ++i) {
      key = &key->AddSubkey(names[i]);
      key->id = nextKeyId++;
      key->lastWrite = now;
    }
    keyId = key->id;
    created = true;
    return ERROR_SUCCESS;
  });
  if (status != ERROR_SUCCESS) return status;
  result = AddHandle({base.root, keyId, GrantedRights(access)});
  disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

LSTATUS RegistryStore::CloseKey(HKEY key) {
  EnsureLoaded();
  if (RootFromHandle(key)) return ERROR_SUCCESS;
  return handles_.Erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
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
  return Commit([&](RegistryTree& next, std::uint64_t&) -> LSTATUS {
    RegistryKey* target = FindKeyById(next.Root(handle.root), handle.keyId);
    if (!target) return ERROR_KEY_DELETED;
    target->SetValue(std::move(value));
    target->lastWrite = Now();
    return ERROR_SUCCESS;
  });
}

LSTATUS RegistryStore::DeleteValue(HKEY key, std::string_view valueName) {
  OpenHandle handle;
  if (LSTATUS status = ResolveForValueChange(key, handle); status != ERROR_SUCCESS) return status;
  return Commit([&](RegistryTree& next, std::uint64_t&) -> LSTATUS {
    RegistryKey* target = FindKeyById(next.Root(handle.root), handle.keyId);
    if (!target) return ERROR_KEY_DELETED;
    if (!target->RemoveValue(valueName)) return ERROR_FILE_NOT_FOUND;
    target->lastWrite = Now();
    return ERROR_SUCCESS;
  });
}

LSTATUS RegistryStore::DeleteKey(HKEY parent, std::string_view subKey) {
  OpenHandle base;
  std::vector<std::string> names;
  if (LSTATUS status = ResolvePath(parent, subKey, base, names); status != ERROR_SUCCESS) return status;
  return Commit([&](RegistryTree& next, std::uint64_t&) -> LSTATUS {
    const RegistryKey* target = Walk(next, base, names);
    if (!target) return ERROR_FILE_NOT_FOUND;
    // A root cannot go, and a key must lose its subkeys first.
    if (target->id == next.Root(base.root).id || !target->subkeys.empty()) return ERROR_ACCESS_DENIED;
    RegistryKey* owner = FindParentById(next.Root(base.root), target->id);
    owner->RemoveSubkey(std::string(target->name));
    owner->lastWrite = Now();
    return ERROR_SUCCESS;
  });
}

LSTATUS RegistryStore::FlushKey(HKEY key) {
  EnsureLoaded();
  OpenHandle handle;
  // Every change is on disk before its call returns, so there is nothing left to write.
  return Resolve(key, handle);
}

}  // namespace sim
