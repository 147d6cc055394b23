// RECT compared and printed in test assertions: EXPECT_EQ(WindowRect(), (RECT{0, 0, 32, 738})).
#pragma once

#include <ostream>

#include "platform/Win32.h"

inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline void PrintTo(const RECT& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
