/// @class appbar::forms::TList
/// TList: an ordered list of pointers. It does not own its items. With it, the
/// index check that every indexed list of the framework makes.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/forms/Exceptions.h"

namespace appbar::forms {

/// Raises EListError unless 0 <= index < count.
inline void CheckListIndex(int index, int count) {
  if (index < 0 || index >= count) throw EListError("List index out of bounds (%d)", {index});
}

template <class T>
class TList {
 public:
  /// The number of items.
  int Count() const noexcept { return static_cast<int>(FItems.size()); }

  /// The item at index; EListError outside 0 to Count() - 1.
  T* Items(int index) const {
    CheckListIndex(index, Count());
    return FItems[static_cast<size_t>(index)];
  }
  /// The item at index, as Items(index).
  T* operator[](int index) const { return Items(index); }

  /// Replaces the item at index; EListError outside 0 to Count() - 1.
  void SetItems(int index, T* item) {
    CheckListIndex(index, Count());
    FItems[static_cast<size_t>(index)] = item;
  }

  /// Appends; returns the new item's index.
  int Add(T* item) {
    FItems.push_back(item);
    return Count() - 1;
  }

  /// Inserts before the item at index; index Count appends.
  void Insert(int index, T* item) {
    CheckListIndex(index, Count() + 1);
    // Appended then rotated into place: vector::insert trips a false overflow
    // warning of GCC 12 in optimised builds.
    FItems.push_back(item);
    std::rotate(FItems.begin() + index, FItems.end() - 1, FItems.end());
  }

  /// Removes the first occurrence; returns the index it had, or -1 when absent.
  int Remove(const T* item) {
    const int index = IndexOf(item);
    if (index >= 0) FItems.erase(FItems.begin() + index);
    return index;
  }

  /// Removes the item at index; EListError outside 0 to Count() - 1.
  void Delete(int index) {
    CheckListIndex(index, Count());
    FItems.erase(FItems.begin() + index);
  }

  /// Index of the first occurrence, or -1.
  int IndexOf(const T* item) const noexcept {
    const auto found = std::find(FItems.begin(), FItems.end(), item);
    return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
  }

  /// The first and the last item; EListError when the list is empty.
  ///@{
  T* First() const { return Items(0); }
  T* Last() const { return Items(Count() - 1); }
  ///@}

  /// Removes every item (freeing none).
  void Clear() noexcept { FItems.clear(); }

  /// Iteration over the items in order.
  ///@{
  auto begin() const noexcept { return FItems.begin(); }
  auto end() const noexcept { return FItems.end(); }
  ///@}

 private:
  std::vector<T*> FItems;
};

}  // namespace appbar::forms
