// TSet<E>: a set of up to eight values of a one-byte enumeration, held as a bit
// mask in which the value with ordinal n is bit n (the stored form of sets).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <type_traits>

template <class E>
class TSet {
  static_assert(std::is_enum_v<E>, "a set holds values of an enumeration");

 public:
  constexpr TSet() noexcept = default;
  constexpr TSet(std::initializer_list<E> elements) {
    for (E element : elements) Include(element);
  }

  static constexpr TSet FromMask(uint8_t mask) noexcept {
    TSet result;
    result.FMask = mask;
    return result;
  }
  constexpr uint8_t Mask() const noexcept { return FMask; }

  constexpr bool Contains(E element) const { return (FMask & Bit(element)) != 0; }
  constexpr bool Empty() const noexcept { return FMask == 0; }

  constexpr TSet& Include(E element) {
    FMask = static_cast<uint8_t>(FMask | Bit(element));
    return *this;
  }
  constexpr TSet& Exclude(E element) {
    FMask = static_cast<uint8_t>(FMask & ~Bit(element));
    return *this;
  }

  friend constexpr TSet operator+(TSet a, TSet b) noexcept { return FromMask(static_cast<uint8_t>(a.FMask | b.FMask)); }
  friend constexpr TSet operator-(TSet a, TSet b) noexcept {
    return FromMask(static_cast<uint8_t>(a.FMask & ~b.FMask));
  }
  friend constexpr TSet operator*(TSet a, TSet b) noexcept { return FromMask(static_cast<uint8_t>(a.FMask & b.FMask)); }
  friend constexpr bool operator==(TSet a, TSet b) noexcept { return a.FMask == b.FMask; }
  friend constexpr bool operator!=(TSet a, TSet b) noexcept { return a.FMask != b.FMask; }

 private:
  static constexpr uint8_t Bit(E element) {
    const auto ordinal = static_cast<unsigned>(element);
    // A one-byte set has room for ordinals 0 to 7 only.
    if (ordinal > 7) throw std::out_of_range("set element ordinal above 7");
    return static_cast<uint8_t>(1u << ordinal);
  }

  uint8_t FMask = 0;
};
