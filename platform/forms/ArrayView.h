/// @class appbar::forms::ArrayView
/// ArrayView<T>: a view of contiguous elements (an array, a vector, a
/// std::array...) as a pointer and a count, for the public headers, which a
/// C++17 program must be able to include. It holds no elements: the viewed
/// storage must outlive it.
#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

namespace appbar::forms {

template <class T>
class ArrayView {
 public:
  /// The standard container names of its types.
  ///@{
  using element_type = T;
  using value_type = std::remove_cv_t<T>;
  using size_type = std::size_t;
  using iterator = T*;
  ///@}

  /// No elements.
  constexpr ArrayView() noexcept = default;
  /// `size` elements from `data`.
  constexpr ArrayView(T* data, std::size_t size) noexcept : FData(data), FSize(size) {}
  /// Anything whose std::data yields elements a T* may point at, as std::span takes.
  template <class Container,
            std::enable_if_t<!std::is_same_v<std::remove_cv_t<std::remove_reference_t<Container>>, ArrayView> &&
                                 std::is_convertible_v<decltype(std::data(std::declval<Container&>())), T*>,
                             int> = 0>
  constexpr ArrayView(Container&& container) noexcept
      : FData(std::data(container)), FSize(static_cast<std::size_t>(std::size(container))) {}

  /// The elements, their count, and whether there are none.
  ///@{
  constexpr T* data() const noexcept { return FData; }
  constexpr std::size_t size() const noexcept { return FSize; }
  constexpr bool empty() const noexcept { return FSize == 0; }
  ///@}
  /// Element `index`, which must be below size(); unchecked, as for an array.
  constexpr T& operator[](std::size_t index) const noexcept { return FData[index]; }
  /// For range-based for and the standard algorithms.
  ///@{
  constexpr T* begin() const noexcept { return FData; }
  constexpr T* end() const noexcept { return FData + FSize; }
  ///@}

 private:
  T* FData = nullptr;
  std::size_t FSize = 0;
};

}  // namespace appbar::forms
