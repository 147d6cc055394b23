// What must hold after every step of a session, whatever the steps were. The
// checker is told each line as it ran and the state it left; it keeps what
// the user chose (the settings, the placement, the floating size) and what a
// close left, so the next start can be held to it.
#pragma once

#include <optional>
#include <string>

#include "tests/sessions/DeskObservation.h"

namespace sessions {

struct Violation {
  std::string invariant;  // one of the names below; a shortened session keeps failing the same one
  std::string detail;
};

// The invariants by name:
//   on-monitor      the bar lies on a monitor, docked on its edge, hidden with its strip there
//   thickness       a docked bar is its design thickness, within its limits, at its monitor's DPI
//   floating-size   a floating bar keeps its design size at every DPI, cut only to a work area
//   work-area       each work area is its monitor less the strips on it; strips lie on one
//                   monitor and on no other strip; ours is the bar's rectangle when it is one
//   auto-hide       a docked auto-hide bar hides on an edge that can hide it, and only there
//   settings        the user's settings change only by the user's own actions, and the boxes show them
//   restore         a close and a start on the same desk restore the placement, monitor and size
//   error           the program shows no error (unless the session arranged the store)
//   left-over       the program gives back every window, timer, thunk and handle it took
//   command         a step could not be carried out (the program did not let it)
class SessionChecker {
 public:
  // The state before the first line.
  void Begin(const Observation& first) { FBefore = first; }
  // `line` ran and left `now`.
  std::optional<Violation> AfterLine(const std::string& line, const Observation& now);

 private:
  struct Chosen {
    bool autoHide = false, alwaysOnTop = false;
    int dockWidth = 0, dockHeight = 0;
    appbar::TAppBarPlacement placement = appbar::TAppBarPlacement::bpFloat;
  };
  std::optional<Violation> CheckSettings(const std::string& line, const Observation& now);
  std::optional<Violation> CheckRestore(const Observation& now);
  std::optional<Violation> CheckFloatingSize(const std::string& line, const Observation& now);

  std::optional<Observation> FBefore;  // the state the line found
  std::optional<Chosen> FChosen;       // what the user chose, once the program ran
  std::optional<Observation> FClosed;  // the state a close left, while the desk stays the same
  std::optional<SIZE> FFloatDesign;    // the floating size in design units, when known
  bool FLimitsWaiting = false;         // docking limits or Don't slide written that no placement has applied yet
  bool FLimitsWaitedBefore = false;    // so they were when the line began
  bool FBoxesStale = false;            // a program wrote AutoHide or AlwaysOnTop, which the boxes do not follow
  std::optional<POINT> FLastClick;     // where the line before clicked the left button, if it did
  bool FStoreArranged = false;         // the session wrote stored values or the store's settings
};

}  // namespace sessions
