/*
 * Reads scenario lines and carries them out on the simulated desktop. RunScript checks every line
 * before anything runs, resets the desktop and the registry, and hands the lines to a
 * ScenarioRunner. Run feeds lines to Step until the source ends or a failure sets FStopped. The
 * start command runs the program's own message loop; from then on OnIdle, installed as the idle
 * handler, pulls each next line from the same LineSource through FSource. FRunning, FEnded,
 * FRestart and FStopped carry state between Run's loop, Start's loop and the program's loop.
 */
#include "demo/sim/ScenarioRunner.h"

#include <algorithm>
#include <stdexcept>

#include "demo/Main.h"
#include "demo/Program.h"
#include "demo/sim/DesktopReport.h"
#include "demo/sim/ScenarioArguments.h"
#include "demo/sim/ScenarioHelp.h"
#include "demo/sim/ScreenImage.h"
#include "demo/sim/ScreenPicture.h"
#include "demo/sim/SlideAnimation.h"
#include "platform/forms/LayoutSyntax.h"
#include "platform/forms/PropertyPath.h"
#include "platform/sim/drivers/Driver.h"

using namespace appbar::forms;

namespace scenario {

std::optional<SourceLine> ScriptLines::Next() {
  if (FNext >= FLines.size()) return std::nullopt;
  SourceLine line{static_cast<int>(FNext + 1), FLines[FNext]};
  ++FNext;
  return line;
}

void CheckScript(const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    try {
      const std::vector<Word> words = SplitWords(lines[i]);
      // Lines are only parsed here, not carried out. A line that splits into no words is skipped.
      if (!words.empty()) ParseCommand(words);
    } catch (const SyntaxError& e) {
      // The first unreadable line ends the check, with its 1-based number added to the message.
      throw SyntaxError("line " + std::to_string(i + 1) + ": " + e.what());
    }
  }
}

void UseRegistryFileOrDefaults(const std::filesystem::path& registryFile, std::ostream& err) {
  if (!sim::UseRegistryFile(registryFile))
    err << sim::RegistryLoadError() << "; starting with the default settings, which are not saved there\n";
}

int RunScript(std::vector<std::string> lines, const std::filesystem::path& registryFile, std::ostream& out,
              std::ostream& err, const std::filesystem::path& failurePicture) {
  // A picture left by an earlier run would show a failure that this one may not have.
  if (!failurePicture.empty()) {
    std::error_code ignored;
    // The error code keeps remove from throwing, so a file that is not there is no error.
    std::filesystem::remove(failurePicture, ignored);
  }
  try {
    CheckScript(lines);
  } catch (const SyntaxError& e) {
    err << e.what() << '\n';
    return 2;
  }
  sim::ResetDesktop();
  UseRegistryFileOrDefaults(registryFile, err);
  ScriptLines source(std::move(lines));
  // Not interactive, so the first failing line stops the run and sets the exit status.
  ScenarioRunner runner(out, err, false);
  if (!failurePicture.empty()) runner.SetFailurePicture(failurePicture);
  return runner.Run(source);
}

ScenarioRunner::ScenarioRunner(std::ostream& out, std::ostream& err, bool interactive)
    : FOut(out), FErr(err), FInteractive(interactive) {}

ScenarioRunner::~ScenarioRunner() { sim::SetIdleHandler(nullptr); }

int ScenarioRunner::Run(LineSource& source, bool startProgram) {
  FSource = &source;
  // Number 0 marks the implied start, which no script line can have.
  if (startProgram) Step(SourceLine{0, "start"});
  // Once the program runs, later lines are stepped from OnIdle inside Start. When Start returns,
  // the source may already be at its end or FStopped may be set.
  while (!FStopped) {
    std::optional<SourceLine> line = source.Next();
    if (!line) break;
    Step(*line);
  }
  FSource = nullptr;
  return FStatus;
}

void ScenarioRunner::Step(const SourceLine& line) {
  // The person's pause since the last line passes on the simulated clock before this command.
  if (FInteractive) LetRealTimePass();
  try {
    const std::vector<Word> words = SplitWords(line.text);
    if (!words.empty()) Execute(ParseCommand(words), line.number);
  } catch (const SyntaxError& e) {
    // Also raised while running, for example by set with an unknown property path or an unreadable
    // value.
    Failed(line.number, e.what(), 2);
  } catch (const CommandFailure& e) {
    Failed(line.number, e.what(), 1);
  } catch (const std::exception& e) {
    // The simulated desktop refusing an action (a button already down, a
    // program that never goes idle) is a command that could not be carried out.
    Failed(line.number, e.what(), 1);
  }
  // The time is taken after the command, so the next pause counts only the person's time, not the
  // command's.
  FLastStep = std::chrono::steady_clock::now();
}

// At the terminal the program's timers run while the person types, so the bar
// hides and comes out as it would on a real desktop.
void ScenarioRunner::LetRealTimePass() {
  // The first line has no earlier step to measure from.
  if (!FLastStep) return;
  constexpr auto kMost = std::chrono::minutes(1);
  // Capped at one minute: an hour away lets at most 60000 ms pass.
  const auto elapsed =
      std::min<std::chrono::steady_clock::duration>(std::chrono::steady_clock::now() - *FLastStep, kMost);
  try {
    sim::Wait(static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
  } catch (const std::exception& e) {
    // A wait that fails is reported, but the line does not count as failed.
    FErr << e.what() << '\n';
  }
}

void ScenarioRunner::Failed(int lineNumber, const std::string& message, int status) {
  // Flushed first, so the message lands after any output already written.
  FOut.flush();
  // Interactive sessions only report the failure. The status and stop flag stay as they were, so
  // the session goes on.
  if (FInteractive) {
    FErr << message << '\n';
    return;
  }
  FErr << "line " << lineNumber << ": " << message << '\n';
  // Only status 1 takes a picture; an unreadable line does not.
  if (status == 1) PictureFailure();
  FStatus = status;
  // This ends Run's loop, and makes OnIdle end the program's loop.
  FStopped = true;
}

void ScenarioRunner::PictureFailure() {
  if (FFailurePicture.empty()) return;
  try {
    WriteScreenImage(FFailurePicture);
    FErr << "the screen at the failure: " << FFailurePicture.string() << '\n';
  } catch (const std::exception& e) {
    // A picture that cannot be written is reported and leaves the status already set.
    FErr << e.what() << '\n';
  }
}

// Form1 is used only while the program's loop runs.
TForm1* ScenarioRunner::RunningForm() const { return FRunning ? Form1 : nullptr; }

TForm1& ScenarioRunner::RequireForm() const {
  TForm1* form = RunningForm();
  if (form == nullptr) throw CommandFailure("the program is not running");
  return *form;
}

// Called by the program's message loop when it has nothing to do: the next
// line is the next thing that happens. False ends the program's loop.
bool ScenarioRunner::OnIdle() {
  if (FStopped || FSource == nullptr) return false;
  std::optional<SourceLine> line = FSource->Next();
  // The end of the input ends the program's loop too. This is how a program still running ends
  // when the script ends.
  if (!line) return false;
  Step(*line);
  // After a log-off Windows ends the program: its loop gets nothing more.
  return !FStopped && !FEnded;
}

void ScenarioRunner::Start() {
  if (FRunning) throw CommandFailure("the program is already running");
  // A restart line sets FRestart while the program runs. The program then starts again after its
  // loop ends, unless a failure has stopped the run.
  do {
    FRestart = false;
    FEnded = false;
    FRunning = true;
    sim::SetIdleHandler([this] { return OnIdle(); });
    const int code = demo::RunProgram();
    // Cleared once the loop returns, so lines after the program ends go back to Run's loop.
    sim::SetIdleHandler(nullptr);
    FRunning = false;
    // A person starts the program again once the desk has settled: the other
    // programs have answered its close (their bars moved into the strip it
    // gave back) before it asks the shell for its own again.
    if (FRestart) sim::RunUntilIdle();
    // A nonzero exit code means the start failed. The latest message box, if any, is added as the
    // reason.
    if (code != 0) {
      const auto& boxes = sim::MessageBoxes();
      throw CommandFailure("the program could not start" + (boxes.empty() ? std::string() : ": " + boxes.back()));
    }
  } while (FRestart && !FStopped);
}

void ScenarioRunner::Close() {
  TForm1& form = RequireForm();
  // What the popup menu's "Close AppBar demo" does, without the menu.
  try {
    // An exception from the click goes to the application's handler, as one from the menu would,
    // instead of failing the line.
    form.CloseAppBardemo1->Click();
  } catch (...) {
    Application->HandleException(form.CloseAppBardemo1);
  }
  // Lets the close finish, and the other programs answer it, before the next line.
  sim::RunUntilIdle();
}

void ScenarioRunner::CheckBox(const std::string& caption) {
  TForm1& form = RequireForm();
  TCheckBox& box = CheckBoxOf(form, caption);
  // Where the box shows: inside its form's client area and on the screen.
  RECT shown{};
  GetWindowRect(box.Handle(), &shown);
  RECT client{};
  GetClientRect(form.Handle(), &client);
  // Maps the client rectangle's two corners from form coordinates to the screen, so it can be cut
  // against the box's screen rectangle.
  MapWindowPoints(form.Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  // A hidden box, a box wholly outside the client area, or one on no monitor is one a person could
  // not click.
  if (!IsWindowVisible(box.Handle()) || !IntersectRect(&shown, &shown, &client) ||
      MonitorFromRect(&shown, MONITOR_DEFAULTTONULL) == nullptr) {
    throw CommandFailure("the check box \"" + caption + "\" does not show on the screen");
  }
  // Clicks the centre of the visible part: (10,20)-(110,40) gives (60,30).
  sim::Click((shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2);
}

// The keys before the last are held while the last is pressed.
void ScenarioRunner::PressKeys(const std::vector<int>& keys) {
  for (int key : keys) sim::QueueKeyDown(key);
  // Keys go down in order and come up in reverse. For ctrl, shift, a: ctrl down, shift down, a
  // down, a up, shift up, ctrl up.
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) sim::QueueKeyUp(*key);
}

void ScenarioRunner::SetProperty(const std::string& path, const std::string& value) {
  TForm1& form = RequireForm();
  try {
    // Reading first checks that the path names a property. A bad path or value is a script error
    // (status 2), raised before anything is written.
    ReadPropertyText(form, path);
  } catch (const std::exception& e) {
    throw SyntaxError(e.what());
  }
  try {
    ParseLayoutValue(value);
  } catch (const std::exception& e) {
    throw SyntaxError(e.what());
  }
  // A value the property refuses is the program's failure, reported as any other.
  try {
    WritePropertyText(form, path, value);
  } catch (...) {
    // A value the property refuses goes to the application's handler, which reports it, and the
    // line goes on.
    Application->HandleException(&form);
  }
  sim::RunUntilIdle();
}

void ScenarioRunner::StoreValue(const Command& command) {
  HKEY key = nullptr;
  // Opens or creates the settings key under the current user, for writing only.
  LONG status = RegCreateKeyEx(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
  if (status == ERROR_SUCCESS) {
    if (command.op == Op::SetValue) {
      status = RegSetValueEx(key, command.name.c_str(), 0, command.valueType, command.valueData.data(),
                             static_cast<DWORD>(command.valueData.size()));
    } else {
      status = RegDeleteValue(key, command.name.c_str());
      // Deleting a value that is not there counts as done.
      if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;
    }
    RegCloseKey(key);
  }
  if (status != ERROR_SUCCESS) {
    // Holds the open's error if the key could not be opened, else the write's or the delete's.
    throw CommandFailure("the registry refused value \"" + command.name + "\" (error " + std::to_string(status) + ")");
  }
}

HMONITOR ScenarioRunner::Monitor(int number) {
  HMONITOR monitor = sim::MonitorByNumber(number);
  if (monitor == nullptr) throw CommandFailure("there is no monitor " + std::to_string(number));
  return monitor;
}

void ScenarioRunner::AddBar(UINT edge, int thickness, int monitorNumber) {
  // Bars are named by their 1-based position: the third bar added is "bar 3".
  const std::string title = "bar " + std::to_string(FBars.size() + 1);
  // Monitor is evaluated before the bar is made, so a bad monitor number adds nothing.
  FBars.push_back(sim::AddOtherProgramBar(title, edge, thickness, Monitor(monitorNumber)));
}

void ScenarioRunner::RemoveBar(int number) {
  // Number 0 wraps to the largest size_t, so it fails the bounds test like any number past the
  // end.
  const size_t i = static_cast<size_t>(number) - 1;
  // A removed bar keeps its slot, so later bars keep their numbers; IsWindow rejects a bar already
  // removed.
  if (i >= FBars.size() || !IsWindow(FBars[i])) throw CommandFailure("there is no bar " + std::to_string(number));
  sim::RemoveOtherProgramBar(FBars[i]);
}

void ScenarioRunner::ShowFrames(const std::filesystem::path& file) {
  const HWND form = RequireForm().Handle();
  const std::vector<sim::SlideFrame> frames = sim::LastSlideFrames(form);
  if (frames.empty()) throw CommandFailure("no frames to show: the form has not slid since it was created");
  try {
    WriteSlideAnimation(file, form, frames);
  } catch (const std::runtime_error& e) {
    throw CommandFailure(e.what());
  }
  // Scripts stay quiet here; only an interactive session says where the file went.
  if (FInteractive) FOut << "the last slide's " << frames.size() << " frames are in " << file.string() << std::endl;
}

void ScenarioRunner::Execute(const Command& c, int lineNumber) {
  CarryOut(c, lineNumber);
  if (c.afterwards == Afterwards::Settle) sim::RunUntilIdle();
}

void ScenarioRunner::CarryOut(const Command& c, int lineNumber) {
  // c.on chooses the right button for press, release and click.
  const auto button = [&] { return c.on ? sim::MouseButton::Right : sim::MouseButton::Left; };
  const auto& n = c.numbers;
  switch (c.op) {
    case Op::Screen: sim::SetScreenSize(n[0], n[1]); return;
    case Op::Taskbar: sim::SetTaskbar(c.edge, n[0]); return;
    case Op::NoTaskbar: sim::RemoveTaskbar(); return;
    case Op::DragFullWindows: sim::SetDragFullWindows(c.on); return;
    case Op::SetValue:
    case Op::DeleteValue: StoreValue(c); return;
    case Op::Start: Start(); return;
    case Op::Close: Close(); return;
    // Start's loop sees FRestart once the program's loop has returned.
    case Op::Restart:
      Close();
      FRestart = true;
      return;
    case Op::Move: sim::MouseMove(n[0], n[1]); return;
    case Op::Press: sim::MouseDown(button()); return;
    case Op::Release: sim::MouseUp(button()); return;
    case Op::Click: sim::Click(n[0], n[1], button()); return;
    case Op::DoubleClick: sim::DoubleClick(n[0], n[1]); return;
    case Op::Drag: sim::Drag(n[0], n[1], n[2], n[3], n[4]); return;
    case Op::Key:
      if (c.on)
        sim::QueueKeyDown(n[0]);
      else
        sim::QueueKeyUp(n[0]);
      return;
    case Op::KeyPress: PressKeys(n); return;
    case Op::Type:
      // Each character is typed as its own key press, with the keys KeysTyping gives for it.
      for (char ch : c.text) PressKeys(KeysTyping(ch));
      return;
    case Op::Menu:
      if (!sim::IsMenuOpen()) throw CommandFailure("no popup menu is open");
      if (!sim::ChooseMenuItem(c.name)) throw CommandFailure("the popup menu has no item \"" + c.name + "\"");
      return;
    case Op::Check: CheckBox(c.name); return;
    case Op::Wait: sim::Wait(static_cast<DWORD>(n[0])); return;
    case Op::Set: SetProperty(c.name, c.text); return;
    // The script gives left, top, width and height. For example, 100 0 800 600 gives the rectangle
    // (100,0)-(900,600).
    case Op::MonitorAdd: sim::AddMonitor(RECT{n[0], n[1], n[0] + n[2], n[1] + n[3]}, static_cast<UINT>(n[4])); return;
    case Op::MonitorDpi: sim::SetMonitorDpi(Monitor(n[0]), static_cast<UINT>(n[1])); return;
    case Op::MonitorRemove: sim::RemoveMonitor(Monitor(n[0])); return;
    case Op::ShellRestart: sim::RestartShell(); return;
    case Op::BarAdd: AddBar(c.edge, n[0], c.monitor); return;
    case Op::BarRemove: RemoveBar(n[0]); return;
    case Op::FullScreen: sim::NotifyFullScreenApp(c.on); return;
    case Op::Arrange: sim::NotifyWindowArrange(c.on); return;
    // FEnded is set only when LogOff returns true and the program is running. OnIdle then ends the
    // program's loop.
    case Op::LogOff: FEnded = sim::LogOff(!c.on) && FRunning; return;
    case Op::Print: FOut << ReportLine(c.query, RunningForm()) << std::endl; return;
    case Op::Expect: {
      // With no program running, the form passed is null; the report is still made.
      const std::string actual = ReportLine(c.query, RunningForm());
      // Compared word by word, so quoting and spacing may differ.
      std::vector<std::string> want, got;
      for (const Word& w : c.expected) want.push_back(w.text);
      for (const Word& w : SplitWords(actual)) got.push_back(w.text);
      // Words are compared after both sides are split the same way, so "1 2" matches "1  2".
      if (want != got) {
        FOut.flush();
        FErr << "line " << lineNumber << ": expected " << JoinRaw(c.expected) << ", got " << actual << '\n';
        // An expect failure is reported here, not thrown, so it bypasses Failed. A script still
        // stops with status 1 and a picture.
        if (!FInteractive) {
          PictureFailure();
          FStatus = 1;
          FStopped = true;
        }
      }
      return;
    }
    case Op::Show: {
      if (!c.name.empty()) {
        try {
          WriteScreenImage(c.name);
        } catch (const std::runtime_error& e) {
          throw CommandFailure(e.what());
        }
        if (FInteractive) FOut << "the screen is in " << c.name << std::endl;
        return;
      }
      int columns = 0, rows = 0;
      TerminalSize(columns, rows);
      // The text picture fits the terminal less 8 rows: a 120 by 40 terminal gives 120 by 32.
      for (const std::string& row : ScreenPicture(columns, rows - 8)) FOut << row << '\n';
      FOut.flush();
      return;
    }
    case Op::ShowFrames: ShowFrames(c.name); return;
    case Op::Help: FOut << CommandSummary() << std::endl; return;
    // No further line is read: a running program ends as it does at the end of the input.
    case Op::Quit: FStopped = true; return;
  }
}

}  // namespace scenario
