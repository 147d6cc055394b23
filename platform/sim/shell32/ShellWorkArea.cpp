/*
 * Works out each monitor's work area by pushing the sides of its rectangle in past the reserved
 * strips that lie on it. WorkAreaOf clips one screen, and PublishWorkArea groups the strips by the
 * monitor MonitorOfRect gives, stores each result and marks it set.
 */
#include "platform/sim/shell32/ShellWorkArea.h"

#include <algorithm>

#include "platform/sim/core/Desktop.h"

namespace sim {

RECT WorkAreaOf(const std::vector<ReservedStrip>& strips, RECT screen) {
  RECT area = screen;
  for (const ReservedStrip& s : strips) {
    switch (s.edge) {
      case ABE_LEFT: area.left = std::max(area.left, s.rect.right); break;
      case ABE_TOP: area.top = std::max(area.top, s.rect.bottom); break;
      case ABE_RIGHT: area.right = std::min(area.right, s.rect.left); break;
      case ABE_BOTTOM: area.bottom = std::min(area.bottom, s.rect.top); break;
      default: break;
    }
  }
  // Strips that cross, e.g. a left one reaching 700 and a right one starting at 600, leave a width
  // of zero.
  area.right = std::max(area.right, area.left);
  area.bottom = std::max(area.bottom, area.top);
  return area;
}

void PublishWorkArea(const std::vector<ReservedStrip>& strips) {
  for (Monitor& m : Monitors()) {
    std::vector<ReservedStrip> own;
    for (const ReservedStrip& s : strips)
      if (MonitorOfRect(s.rect).handle == m.handle) own.push_back(s);
    m.work = WorkAreaOf(own, m.rect);
    m.workSet = true;
  }
}

}  // namespace sim
