// The record of SHAppBarMessage calls that tests read.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "platform/sim/drivers/ShellDriver.h"

namespace sim {

class AppBarCallLog {
 public:
  // Records a call as it begins, so calls made while it is being answered
  // come after it; returns a ticket for Finish.
  size_t Begin(const AppBarCall& call);
  // Fills in the answer, unless the entry was cleared away meanwhile.
  void Finish(size_t ticket, const APPBARDATA& returned, UINT_PTR result);
  std::vector<AppBarCall> Entries() const { return {entries_.begin(), entries_.end()}; }
  void Clear();

 private:
  // A program left running for hours must not fill the memory with its calls.
  static constexpr size_t kLimit = 100000;
  std::deque<AppBarCall> entries_;
  size_t firstTicket_ = 0;  // ticket of entries_.front()
};

}  // namespace sim
