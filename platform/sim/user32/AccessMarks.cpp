#include "platform/sim/user32/AccessMarks.h"

namespace sim {

std::string WithoutAccessMarks(const std::string& caption) {
  std::string shown;
  shown.reserve(caption.size());
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 == caption.size()) break;  // a mark with nothing to mark
      ++i;
    }
    shown += caption[i];
  }
  return shown;
}

}  // namespace sim
