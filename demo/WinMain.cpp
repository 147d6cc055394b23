// The Windows entry point of the demo: a GUI program with no console.
#include "demo/Program.h"
#include "platform/Win32.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return demo::RunProgram(); }
