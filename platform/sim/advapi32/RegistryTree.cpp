/*
 * Implements the operations on the simulated registry's key tree, the mapping between roots, their
 * names and their handles, searches of a tree by key id, the carrying of ids across a reload, time
 * conversion and the checks on key paths and value names. Subkeys stay sorted by name ignoring
 * case, so they are found by binary search; values keep the order they were set in and are scanned
 * in turn. Every search by id, and every numbering or stamping pass, goes through WalkKeys, so a
 * deep tree costs heap rather than stack.
 */
#include "platform/sim/advapi32/RegistryTree.h"

#include <algorithm>

#include "platform/sim/core/AsciiCase.h"

namespace sim {

namespace {

// lower_bound finds the first subkey not less than the name ignoring case, which is correct only
// because subkeys stay in that order; the equality check then rejects the neighbour of a name that
// is absent, giving null.
template <class Key>
Key* FindIn(std::vector<Key>& keys, std::string_view keyName) {
  auto it = std::lower_bound(keys.begin(), keys.end(), keyName,
                             [](const RegistryKey& k, std::string_view n) { return LessIgnoringCase(k.name, n); });
  return it != keys.end() && EqualsIgnoringCase(it->name, keyName) ? &*it : nullptr;
}

// Values are few, kept in the order they were set, and matched ignoring case.
template <class Values>
auto FindNamed(Values& values, std::string_view valueName) {
  return std::find_if(values.begin(), values.end(),
                      [&](const RegistryValue& v) { return EqualsIgnoringCase(v.name, valueName); });
}

bool HoldsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

const RegistryValue* RegistryKey::FindValue(std::string_view valueName) const {
  auto it = FindNamed(values, valueName);
  return it != values.end() ? &*it : nullptr;
}

RegistryKey* RegistryKey::FindSubkey(std::string_view keyName) { return FindIn(subkeys, keyName); }

const RegistryKey* RegistryKey::FindSubkey(std::string_view keyName) const {
  // The search changes nothing, so the const overload reuses the non-const one.
  return const_cast<RegistryKey*>(this)->FindSubkey(keyName);
}

void RegistryKey::SetValue(RegistryValue value) {
  auto it = FindNamed(values, value.name);
  if (it == values.end()) {
    values.push_back(std::move(value));
    return;
  }
  // The name is left as first spelled: setting "path" over an existing "Path" keeps "Path" with
  // the new type and data.
  it->type = value.type;
  it->data = std::move(value.data);
}

bool RegistryKey::RemoveValue(std::string_view valueName) {
  auto it = FindNamed(values, valueName);
  if (it == values.end()) return false;
  values.erase(it);
  return true;
}

RegistryKey& RegistryKey::AddSubkey(std::string keyName) {
  // upper_bound puts the new key where the sorted order needs it; with "alpha" and "Gamma"
  // present, "Beta" goes between them, keeping FindIn's binary search valid.
  auto it = std::upper_bound(subkeys.begin(), subkeys.end(), keyName,
                             [](const std::string& n, const RegistryKey& k) { return LessIgnoringCase(n, k.name); });
  RegistryKey key;
  key.name = std::move(keyName);
  // The returned reference points into the vector, so a later insert among its siblings can move
  // the key it names.
  return *subkeys.insert(it, std::move(key));
}

bool RegistryKey::RemoveSubkey(std::string_view keyName) {
  RegistryKey* key = FindSubkey(keyName);
  if (!key) return false;
  // The pointer is turned back into an index for erase; the whole subtree goes with it, so handles
  // on any key below now fail to resolve.
  subkeys.erase(subkeys.begin() + (key - subkeys.data()));
  return true;
}

std::string_view RootName(RegistryRoot root) {
  return root == RegistryRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

std::optional<RegistryRoot> RootFromName(std::string_view name) {
  for (RegistryRoot root : kRegistryRoots)
    if (EqualsIgnoringCase(name, RootName(root))) return root;
  return std::nullopt;
}

std::optional<RegistryRoot> RootFromHandle(HKEY key) {
  for (RegistryRoot root : kRegistryRoots)
    if (key == RootHandle(root)) return root;
  return std::nullopt;
}

HKEY RootHandle(RegistryRoot root) {
  return root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

RegistryTree::RegistryTree() {
  for (RegistryRoot root : kRegistryRoots) {
    // The enum order gives CurrentUser id 1 and LocalMachine id 2, which is why kFirstKeyId is 3.
    Root(root).id = static_cast<std::uint64_t>(root) + 1;
    Root(root).name = RootName(root);
  }
}

RegistryKey* FindKeyById(RegistryKey& key, std::uint64_t id) {
  RegistryKey* found = nullptr;
  WalkKeys(key, [&](RegistryKey& k, std::size_t) {
    if (k.id == id) found = &k;
    // Answering false once found stops the walk at the first match.
    return !found;
  });
  return found;
}

const RegistryKey* FindKeyById(const RegistryKey& key, std::uint64_t id) {
  return FindKeyById(const_cast<RegistryKey&>(key), id);
}

RegistryKey* FindParentById(RegistryKey& key, std::uint64_t id) {
  RegistryKey* found = nullptr;
  WalkKeys(key, [&](RegistryKey& k, std::size_t) {
    // The children of each visited key are checked, so the top key itself is never reported: only
    // a key with a matching subkey is.
    for (const RegistryKey& subkey : k.subkeys)
      if (subkey.id == id) found = &k;
    return !found;
  });
  return found;
}

std::optional<std::size_t> KeyDepthById(const RegistryKey& key, std::uint64_t id) {
  std::optional<std::size_t> found;
  WalkKeys(key, [&](const RegistryKey& k, std::size_t depth) {
    if (k.id == id) found = depth;
    return !found;
  });
  return found;
}

void AssignKeyIds(RegistryKey& key, std::uint64_t& next) {
  WalkKeys(key, [&](RegistryKey& k, std::size_t depth) {
    // Depth 0 is skipped, so a root keeps id 1 or 2. Visiting in order with next = 3, a root
    // holding A (with A1) and B gives A 3, A1 4, B 5.
    if (depth > 0) k.id = next++;
    return true;
  });
}

void CarryKeyIds(RegistryKey& fresh, const RegistryKey& known, std::uint64_t& next, FILETIME stamp) {
  struct Pair {
    RegistryKey* fresh;
    const RegistryKey* known;  // null below a key `known` lacks
  };
  // Each pair joins a fresh key with the key at the same path in known; once known lacks the path,
  // the null is passed down, so every key below a new one also gets a new id.
  std::vector<Pair> pending{{&fresh, &known}};
  while (!pending.empty()) {
    const Pair pair = pending.back();
    pending.pop_back();
    for (RegistryKey& subkey : pair.fresh->subkeys) {
      const RegistryKey* match = pair.known ? pair.known->FindSubkey(subkey.name) : nullptr;
      subkey.id = match ? match->id : next++;
      // Only values are compared, so a key whose subkeys alone changed keeps its old last write
      // time.
      subkey.lastWrite = match && match->values == subkey.values ? match->lastWrite : stamp;
      pending.push_back({&subkey, match});
    }
  }
}

void StampKeys(RegistryKey& key, FILETIME time) {
  WalkKeys(key, [&](RegistryKey& k, std::size_t) {
    k.lastWrite = time;
    return true;
  });
}

FILETIME ToFileTime(std::chrono::system_clock::time_point time) {
  // FILETIME counts 100 ns intervals since 1601-01-01; the Unix epoch lies 11644473600 s later.
  constexpr std::uint64_t kEpochOffset = 116444736000000000ULL;
  auto sinceUnixEpoch =
      std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(time.time_since_epoch());
  // A time before the Unix epoch is clamped to it. One second after the epoch gives 10,000,000
  // ticks plus the offset, split into low and high 32-bit halves.
  std::uint64_t ticks = kEpochOffset + static_cast<std::uint64_t>(std::max<std::int64_t>(sinceUnixEpoch.count(), 0));
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

LSTATUS SplitKeyPath(std::string_view path, std::vector<std::string>& names) {
  names.clear();
  // No names means the path names the parent key itself.
  if (path.empty()) return ERROR_SUCCESS;
  if (path.front() == '\\') return ERROR_BAD_PATHNAME;
  // Only one backslash is dropped: "A" followed by two leaves "A\", whose second pass finds an
  // empty name and answers ERROR_BAD_PATHNAME.
  if (path.back() == '\\') path.remove_suffix(1);
  while (true) {
    std::size_t end = path.find('\\');
    std::string_view name = path.substr(0, end);
    if (name.empty()) return ERROR_BAD_PATHNAME;
    // The length is counted in bytes of the narrow text, not in characters.
    if (name.size() > kMaxKeyNameLength || HoldsLineBreak(name)) return ERROR_INVALID_PARAMETER;
    names.emplace_back(name);
    if (end == std::string_view::npos) return ERROR_SUCCESS;
    path.remove_prefix(end + 1);
  }
}

LSTATUS CheckValueName(std::string_view name) {
  return name.size() > kMaxValueNameLength || HoldsLineBreak(name) ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
}

}  // namespace sim
