/// @class appbar::forms::TSet
/// TSet<E>: a set of up to eight values of a one-byte enumeration, held as a bit
/// mask in which the value with ordinal n is bit n (the stored form of sets).
/// Ordinals above 7 are refused with std::out_of_range.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>

namespace appbar::forms {

template <class E>
class TSet {
  static_assert(std::is_enum_v<E>, "a set holds values of an enumeration");

 public:
  /// The empty set.
  constexpr TSet() noexcept = default;
  /// A set of the elements listed.
  constexpr TSet(std::initializer_list<E> elements) {
    for (E element : elements) Include(element);
  }

  /// The set whose bit mask is mask.
  static constexpr TSet FromMask(uint8_t mask) noexcept {
    TSet result;
    result.FMask = mask;
    return result;
  }
  /// The bit mask: element with ordinal n as bit n.
  constexpr uint8_t Mask() const noexcept { return FMask; }

  /// Whether the element is in the set.
  constexpr bool Contains(E element) const { return (FMask & Bit(element)) != 0; }
  /// Whether the set has no element.
  constexpr bool Empty() const noexcept { return FMask == 0; }

  /// Adds an element; returns the set.
  constexpr TSet& Include(E element) {
    FMask = static_cast<uint8_t>(FMask | Bit(element));
    return *this;
  }
  /// Removes an element; returns the set.
  constexpr TSet& Exclude(E element) {
    FMask = static_cast<uint8_t>(FMask & ~Bit(element));
    return *this;
  }

  /// Union, difference, intersection and equality.
  ///@{
  friend constexpr TSet operator+(TSet a, TSet b) noexcept { return FromMask(static_cast<uint8_t>(a.FMask | b.FMask)); }
  friend constexpr TSet operator-(TSet a, TSet b) noexcept {
    return FromMask(static_cast<uint8_t>(a.FMask & ~b.FMask));
  }
  friend constexpr TSet operator*(TSet a, TSet b) noexcept { return FromMask(static_cast<uint8_t>(a.FMask & b.FMask)); }
  friend constexpr bool operator==(TSet a, TSet b) noexcept { return a.FMask == b.FMask; }
  friend constexpr bool operator!=(TSet a, TSet b) noexcept { return a.FMask != b.FMask; }

  ///@}
 private:
  static constexpr uint8_t Bit(E element) {
    const auto ordinal = static_cast<unsigned>(element);
    // A one-byte set has room for ordinals 0 to 7 only.
    if (ordinal > 7) throw std::out_of_range("set element ordinal above 7");
    return static_cast<uint8_t>(1u << ordinal);
  }

  uint8_t FMask = 0;
};

}  // namespace appbar::forms
