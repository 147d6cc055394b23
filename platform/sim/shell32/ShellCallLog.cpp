/*
 * Keeps the newest kLimit calls in a deque, numbered by tickets that keep counting across trims
 * and clears, so Finish finds a call only while its entry is still held.
 */
#include "platform/sim/shell32/ShellCallLog.h"

namespace sim {

size_t AppBarCallLog::Begin(const AppBarCall& call) {
  if (entries_.size() == kLimit) {
    entries_.pop_front();
    ++firstTicket_;
  }
  entries_.push_back(call);
  return firstTicket_ + entries_.size() - 1;
}

void AppBarCallLog::Finish(size_t ticket, const APPBARDATA& returned, UINT_PTR result) {
  // Example: firstTicket_ 5 with 3 entries accepts tickets 5 to 7.
  if (ticket < firstTicket_ || ticket - firstTicket_ >= entries_.size()) return;
  AppBarCall& call = entries_[ticket - firstTicket_];
  call.returned = returned;
  call.result = result;
}

void AppBarCallLog::Clear() {
  firstTicket_ += entries_.size();
  entries_.clear();
}

}  // namespace sim
