// The demo program from start to end: the application, its one form, the
// message loop. The same on every platform; only the entry point differs.
#pragma once

namespace demo {

// Runs the program until its main form closes (or, on the simulated desktop,
// until no input will ever come). Returns the program's exit code.
int RunProgram();

}  // namespace demo
