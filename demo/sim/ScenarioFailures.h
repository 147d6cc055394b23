// The two ways a scenario line goes wrong, told apart by the exit status the
// runner gives them.
#pragma once

#include <stdexcept>

namespace scenario {

// The line cannot be read: an unknown command or malformed arguments (status 2).
class SyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The line was read but cannot be carried out now: no popup menu open, no such
// check box, the program not running (status 1).
class CommandFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace scenario
