// The system clock. Tests run on simulated time that moves only when the driver
// lets it, or by the cost of window moves; interactive runs use real time.
#include <chrono>
#include <thread>

#include "platform/sim/core/Desktop.h"

namespace sim {

namespace {
// A loop that polls the clock without doing anything that costs time would
// spin forever on a frozen clock; after this many reads in a row the clock
// creeps forward by a millisecond.
constexpr unsigned kReadsBeforeCreep = 1000;

DWORD RealNow() {
  static const auto start = std::chrono::steady_clock::now();
  auto elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}
}  // namespace

void Desktop::Advance(DWORD ms) {
  idleClockReads = 0;
  if (!realClock) simulatedNow += ms;
}

DWORD Now() {
  Desktop& d = TheDesktop();
  return d.realClock ? RealNow() : d.simulatedNow;
}

}  // namespace sim

DWORD GetTickCount() {
  sim::Desktop& d = sim::TheDesktop();
  if (d.realClock) return sim::Now();
  if (++d.idleClockReads >= sim::kReadsBeforeCreep) {
    d.idleClockReads = 0;
    d.simulatedNow += 1;
  }
  return d.simulatedNow;
}

void Sleep(DWORD milliseconds) {
  sim::Desktop& d = sim::TheDesktop();
  if (d.realClock)
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  else
    d.Advance(milliseconds);
}
