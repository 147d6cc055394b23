#include "demo/Program.h"

#include <exception>

#include "demo/Main.h"
#include "platform/Win32.h"
#include "platform/forms/Utf16.h"

using namespace appbar::forms;

namespace demo {

int RunProgram() {
  try {
    TApplication application;
    Application->Initialize();
    Application->SetTitle("AppBar demo");
    // The form's construction reads its layout, which registers the bar with
    // the shell and restores the saved settings before the form is shown.
    Application->CreateForm(Form1);
    Application->Run();
    // Leaving the scope destroys the form: its window's destruction saves the
    // bar's settings and takes the bar off the shell.
    return 0;
  } catch (const std::exception& failure) {
    // Failures while running go to the application's handler; this is one
    // that stopped the program from starting at all.
    MessageBoxW(nullptr, ToUtf16Replacing(failure.what()).c_str(), ToUtf16Replacing("AppBar demo").c_str(),
                MB_OK | MB_ICONERROR);
    return 1;
  }
}

}  // namespace demo
