// Test and tool control over the simulated process: its command line.
#pragma once

#include <string>
#include <vector>

namespace sim {

// Sets the command line GetCommandLineW answers from a program's arguments
// (UTF-8, its name first), each quoted where it must be so that the system's
// reading of a command line gives the same arguments back. Until it is set,
// the command line is empty.
void SetCommandLine(const std::vector<std::string>& arguments);

}  // namespace sim
