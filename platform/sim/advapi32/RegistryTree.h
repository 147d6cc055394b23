// The contents of the simulated registry: keys holding values and subkeys.
// Plain values, so a change can be made on a copy and kept only once it is on
// disk.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/api/Kernel.h"
#include "platform/sim/api/Registry.h"

namespace sim {

// Longest key name (one path component) and value name Windows accepts.
inline constexpr std::size_t kMaxKeyNameLength = 255;
inline constexpr std::size_t kMaxValueNameLength = 16383;
// How many levels of keys Windows allows below a root.
inline constexpr std::size_t kMaxKeyDepth = 512;

struct RegistryValue {
  std::string name;  // empty for the key's default value
  DWORD type = REG_NONE;
  std::vector<BYTE> data;

  bool operator==(const RegistryValue&) const = default;
};

struct RegistryKey {
  std::uint64_t id = 0;  // ties open handles to the key; never reused, so a deleted key stays deleted
  std::string name;      // as first created; lookups ignore case
  FILETIME lastWrite{};
  std::vector<RegistryValue> values;  // in the order they were first set
  std::vector<RegistryKey> subkeys;   // ordered by name, ignoring case, as Windows enumerates them

  const RegistryValue* FindValue(std::string_view valueName) const;
  RegistryKey* FindSubkey(std::string_view keyName);
  const RegistryKey* FindSubkey(std::string_view keyName) const;

  // Replaces the type and data of the value with that name, keeping its
  // spelling and position, or appends a new value.
  void SetValue(RegistryValue value);
  bool RemoveValue(std::string_view valueName);
  // The caller has checked that no subkey of that name exists.
  RegistryKey& AddSubkey(std::string keyName);
  bool RemoveSubkey(std::string_view keyName);
};

enum class RegistryRoot { CurrentUser, LocalMachine };
inline constexpr std::array kRegistryRoots{RegistryRoot::CurrentUser, RegistryRoot::LocalMachine};

std::string_view RootName(RegistryRoot root);
std::optional<RegistryRoot> RootFromName(std::string_view name);
std::optional<RegistryRoot> RootFromHandle(HKEY key);
HKEY RootHandle(RegistryRoot root);

struct RegistryTree {
  RegistryTree();

  RegistryKey& Root(RegistryRoot root) { return roots[static_cast<std::size_t>(root)]; }
  const RegistryKey& Root(RegistryRoot root) const { return roots[static_cast<std::size_t>(root)]; }

  std::array<RegistryKey, 2> roots;  // indexed by RegistryRoot; ids 1 and 2
};

inline constexpr std::uint64_t kFirstKeyId = 3;  // after the two roots

// Visits `top` and every key below it, each before its subkeys, in order:
// visit(key, depth) with `top` at depth 0, and stops early when visit answers
// false. The walk keeps its own stack, so a deep tree costs heap, not stack.
template <class Key, class Visit>
void WalkKeys(Key& top, Visit&& visit) {
  struct Pending {
    Key* key;
    std::size_t depth;
  };
  std::vector<Pending> pending{{&top, 0}};
  while (!pending.empty()) {
    Pending next = pending.back();
    pending.pop_back();
    if (!visit(*next.key, next.depth)) return;
    for (auto it = next.key->subkeys.rbegin(); it != next.key->subkeys.rend(); ++it)
      pending.push_back({&*it, next.depth + 1});
  }
}

RegistryKey* FindKeyById(RegistryKey& key, std::uint64_t id);
const RegistryKey* FindKeyById(const RegistryKey& key, std::uint64_t id);
// The key whose subkey has that id, or null.
RegistryKey* FindParentById(RegistryKey& key, std::uint64_t id);
// How many levels below `key` the key with that id lies (0 for `key` itself), or null.
std::optional<std::size_t> KeyDepthById(const RegistryKey& key, std::uint64_t id);

// Gives every key below `key` (not `key` itself) a fresh id, counting from `next`.
void AssignKeyIds(RegistryKey& key, std::uint64_t& next);
// Gives every key below `fresh` the id and last write time of the key at the
// same path below `known`, so handles opened on it stay valid; a key `known`
// lacks gets a new id, counting from `next`, and `stamp`.
void CarryKeyIds(RegistryKey& fresh, const RegistryKey& known, std::uint64_t& next, FILETIME stamp);
// Sets the last write time of `key` and every key below it.
void StampKeys(RegistryKey& key, FILETIME time);

FILETIME ToFileTime(std::chrono::system_clock::time_point time);

// Splits a subkey path "A\B\C" into its key names; an empty path gives none
// and one trailing backslash is ignored. ERROR_BAD_PATHNAME for a path that
// starts with a backslash or has an empty name between two, and
// ERROR_INVALID_PARAMETER for a name longer than kMaxKeyNameLength or one
// holding a line break (which no registry file could hold).
LSTATUS SplitKeyPath(std::string_view path, std::vector<std::string>& names);

// ERROR_INVALID_PARAMETER for a value name that is too long or holds a line break.
LSTATUS CheckValueName(std::string_view name);

}  // namespace sim
