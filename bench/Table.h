// The one table the benchmarks print: each figure beside its floor, measured in
// the same run, with the ratio and the goal.
#pragma once

#include <ostream>

#include "bench/Results.h"

namespace bench {

void PrintTable(const Results& results, std::ostream& out);

}  // namespace bench
