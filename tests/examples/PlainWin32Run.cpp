// Runs examples/plain-win32 on the simulated desktop as a person would, twice:
// the first run docks right and hides, slides out under the mouse and saves
// on closing; the INI file is then changed as if the person had left the bar
// on the left edge, shown, and the second run must start there.
// Exit status 0 when every check held; each failure is printed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Win32.h"
#include "platform/sim/drivers/Driver.h"
#include "sim/ScratchFolder.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show);

namespace {

int failures = 0;

void Check(bool held, const std::string& what) {
  if (held) return;
  std::printf("FAILED: %s\n", what.c_str());
  ++failures;
}

std::string Text(const RECT& r) {
  std::ostringstream text;
  text << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom;
  return text.str();
}

RECT WindowRect(HWND hwnd) {
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  return rect;
}

RECT WorkArea() {
  RECT rect{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &rect, 0);
  return rect;
}

// The example's window: the shown top-level window that is not the shell's.
HWND ProgramWindow() {
  for (HWND hwnd : sim::TopLevelWindows())
    if (IsWindowVisible(hwnd) && hwnd != sim::TaskbarWindow()) return hwnd;
  return nullptr;
}

// Runs the program with `steps` taken one by one whenever its queue runs dry,
// the clock then let on to the next timer; returns its exit status.
int RunProgram(std::vector<std::function<void()>> steps) {
  size_t next = 0;
  sim::SetIdleHandler([&] {
    if (next < steps.size()) {
      steps[next++]();
      return true;
    }
    return false;  // nothing more will come: GetMessage reports it
  });
  const int status = wWinMain(GetModuleHandle(nullptr), nullptr, nullptr, SW_SHOWNORMAL);
  sim::SetIdleHandler({});
  return status;
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void StartDesktop(const std::filesystem::path& appData) {
  sim::ResetDesktop();
  sim::UseRegistryFile({});
  sim::UseAppDataDirectory(appData);
}

}  // namespace

int main() {
  ScratchFolder scratch;
  const std::filesystem::path appData = scratch.path() / "appdata";
  const std::filesystem::path ini = appData / "PlainBar.ini";

  StartDesktop(appData);
  int status = RunProgram({
      [] {
        HWND hwnd = ProgramWindow();
        Check(hwnd != nullptr, "the program shows a window");
        Check(sim::AutoHideBar(ABE_RIGHT) == hwnd, "it hides on the right edge");
        Check(WindowRect(hwnd).left >= 1022, "only its strip shows: " + Text(WindowRect(hwnd)));
        Check(WorkArea().right == 1024, "a hidden bar reserves nothing");
        sim::QueueMouseMove(1023, 300);
      },
      [] { sim::AdvanceClock(1500); },
      [] {
        HWND hwnd = ProgramWindow();
        Check(WindowRect(hwnd).left == 992, "out under the mouse: " + Text(WindowRect(hwnd)));
        PostMessage(hwnd, WM_CLOSE, 0, 0);
      },
  });
  Check(status == 0, "the first run ends with status 0, not " + std::to_string(status));
  const std::string saved = FileText(ini);
  Check(saved.find("[Bar]") != std::string::npos, "the settings are saved in [Bar] of " + ini.string());
  Check(saved.find("Placement=2") != std::string::npos, "the right edge is saved:\n" + saved);
  Check(saved.find("Auto Hide=1") != std::string::npos, "auto-hide is saved:\n" + saved);

  // As if the person had left it on the left edge, shown, 48 wide.
  std::ofstream(ini) << "[Bar]\nPlacement=0\nAuto Hide=0\nDocking Width=48\n";
  StartDesktop(appData);
  status = RunProgram({
      [] {
        HWND hwnd = ProgramWindow();
        Check(Text(WindowRect(hwnd)) == "0 0 48 738", "restored on the left edge: " + Text(WindowRect(hwnd)));
        Check(WorkArea().left == 48, "its strip is reserved: " + Text(WorkArea()));
        PostMessage(hwnd, WM_CLOSE, 0, 0);
      },
  });
  Check(status == 0, "the second run ends with status 0, not " + std::to_string(status));
  Check(FileText(ini).find("Placement=0") != std::string::npos, "the left edge is saved again");

  std::printf(failures == 0 ? "examples/plain-win32: every check held\n" : "examples/plain-win32: %d checks failed\n",
              failures);
  return failures == 0 ? 0 : 1;
}
