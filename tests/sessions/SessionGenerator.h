// Makes a session's next line from the state the last one left: the user's
// actions aimed at where the bar is now, mixed with changes of the desk.
// Everything it needs is read from the observation, so the lines it writes
// replay the same session as a plain script.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tests/sessions/DeskObservation.h"
#include "tests/sessions/SessionRandom.h"

namespace sessions {

class SessionGenerator {
 public:
  explicit SessionGenerator(uint64_t seed) : FRandom(seed) {}
  std::string NextLine(const Observation& now);

 private:
  enum class When { Running, Closed, Always };
  using Maker = std::optional<std::string> (SessionGenerator::*)(const Observation&);
  struct Action {
    const char* name;
    int weight;
    When when;
    Maker make;
  };
  static const Action kActions[];

  // ---- user actions on the bar
  std::optional<std::string> DragCaption(const Observation& o);
  std::optional<std::string> DragBody(const Observation& o);
  std::optional<std::string> SizeDocked(const Observation& o);
  std::optional<std::string> DoubleClick(const Observation& o);
  std::optional<std::string> RightClick(const Observation& o);
  std::optional<std::string> CheckBox(const Observation& o);
  std::optional<std::string> Reveal(const Observation& o);
  std::optional<std::string> ClickElsewhere(const Observation& o);
  std::optional<std::string> Wait(const Observation& o);
  std::optional<std::string> Restart(const Observation& o);
  std::optional<std::string> Close(const Observation& o);
  std::optional<std::string> Start(const Observation& o);
  std::optional<std::string> SetProperty(const Observation& o);
  // ---- the desk
  std::optional<std::string> AddMonitor(const Observation& o);
  std::optional<std::string> RemoveMonitor(const Observation& o);
  std::optional<std::string> MonitorDpi(const Observation& o);
  std::optional<std::string> ScreenSize(const Observation& o);
  std::optional<std::string> MoveTaskbar(const Observation& o);
  std::optional<std::string> RestartShell(const Observation& o);
  std::optional<std::string> AddBar(const Observation& o);
  std::optional<std::string> RemoveBar(const Observation& o);
  std::optional<std::string> FullScreen(const Observation& o);
  std::optional<std::string> LogOffCancelled(const Observation& o);

  // Where the mouse can take the bar: a point of its caption, an empty spot
  // of its client area, a point of the border that sizes it.
  std::optional<POINT> CaptionPoint(const Observation& o);
  std::optional<POINT> EmptySpot(const Observation& o);
  std::optional<POINT> SizingPoint(const Observation& o);
  // Anywhere on the monitors, edges and corners often.
  POINT ScreenPoint(const Observation& o);

  Random FRandom;
  bool FFullScreen = false;  // another program's full-screen window is open
  bool FRevealing = false;   // the mouse rests on a hidden bar: wait for it to come out
};

}  // namespace sessions
