// The sessions' own random numbers: a 64-bit splitmix sequence and bounded
// integers drawn from it by rejection, so a seed gives the same session with
// every compiler and standard library.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace sessions {

class Random {
 public:
  explicit Random(uint64_t seed) : FState(seed) {}

  uint64_t Next() {
    uint64_t z = (FState += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }

  // 0 .. n-1, every value equally likely; n > 0.
  uint64_t Below(uint64_t n) {
    const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    uint64_t value = 0;
    do value = Next();
    while (value >= limit);
    return value % n;
  }

  // lowest .. highest, both included.
  int Between(int lowest, int highest) {
    return lowest + static_cast<int>(Below(static_cast<uint64_t>(static_cast<int64_t>(highest) - lowest + 1)));
  }

  bool Percent(int chance) { return Below(100) < static_cast<uint64_t>(chance); }

  template <typename T>
  const T& Pick(const std::vector<T>& choices) {
    return choices[Below(choices.size())];
  }
  template <typename T>
  T Pick(std::initializer_list<T> choices) {
    return *std::next(choices.begin(), static_cast<std::ptrdiff_t>(Below(choices.size())));
  }

 private:
  uint64_t FState;
};

}  // namespace sessions
