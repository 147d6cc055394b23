// The CPU time of the calling thread: the machine is shared, so wall time
// counts other people's work too.
#pragma once

#include <ctime>

namespace bench {

inline double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace bench
