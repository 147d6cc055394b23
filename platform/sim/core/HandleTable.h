// Handles of the simulated objects (windows, menus, drawing objects, registry
// keys, monitors) and the tables that find an object by its handle. Nothing
// above the platform layer includes this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace sim {

// Hands out handle values counted up from a base in steps of four, as Windows'
// handles are multiples of four. A value is never handed out twice, so a stale
// handle can never reach a newer object. Each kind of object counts from its
// own base, so no handle of one kind equals one of another.
class HandleSequence {
 public:
  explicit constexpr HandleSequence(std::uintptr_t before) : last_(before) {}

  template <class Handle>
  Handle Next() {
    last_ += kStep;
    return reinterpret_cast<Handle>(last_);
  }

 private:
  static constexpr std::uintptr_t kStep = 4;
  std::uintptr_t last_;
};

// The objects of one kind, found by handle. Clearing the table forgets the
// objects but not the sequence, so handles still are not reused.
template <class T, class Handle>
class HandleTable {
 public:
  using Entries = std::unordered_map<std::uintptr_t, T>;

  explicit HandleTable(std::uintptr_t before) : sequence_(before) {}

  // The sequence this table's handles come from, for an object that must know
  // its handle before it is added, or another table sharing the handle space.
  HandleSequence& Sequence() { return sequence_; }

  Handle Add(T object) { return Add(sequence_, std::move(object)); }
  Handle Add(HandleSequence& sequence, T object) {
    auto handle = sequence.Next<Handle>();
    Insert(handle, std::move(object));
    return handle;
  }
  // Adds an object under a handle already taken from a sequence.
  void Insert(Handle handle, T object) { entries_.emplace(Key(handle), std::move(object)); }

  T* Find(Handle handle) {
    auto it = entries_.find(Key(handle));
    return it == entries_.end() ? nullptr : &it->second;
  }
  const T* Find(Handle handle) const {
    auto it = entries_.find(Key(handle));
    return it == entries_.end() ? nullptr : &it->second;
  }

  // Whether the handle was there to remove.
  bool Erase(Handle handle) { return entries_.erase(Key(handle)) != 0; }
  template <class Predicate>
  void EraseIf(Predicate goes) {
    std::erase_if(entries_, [&](const auto& entry) { return goes(entry.second); });
  }
  void Clear() { entries_.clear(); }

  std::size_t Size() const { return entries_.size(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  static std::uintptr_t Key(Handle handle) { return reinterpret_cast<std::uintptr_t>(handle); }

  HandleSequence sequence_;
  Entries entries_;
};

}  // namespace sim
