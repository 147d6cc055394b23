// Runs the scenario language against the demo on the simulated desktop: the
// desktop and registry commands act on the desktop, `start` runs the real
// program (its own message loop), and while it runs each further line is
// carried out when its loop has nothing left to do, so every command finds
// the program idle, as a person's next action would.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "demo/sim/ScenarioCommand.h"

class TForm1;

namespace scenario {

struct SourceLine {
  int number = 0;
  std::string text;
};

// Where the lines come from: a script read beforehand, or a person typing.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line; nullopt at the end, and at every call after it.
  virtual std::optional<SourceLine> Next() = 0;
};

class ScriptLines : public LineSource {
 public:
  explicit ScriptLines(std::vector<std::string> lines) : FLines(std::move(lines)) {}
  std::optional<SourceLine> Next() override;

 private:
  std::vector<std::string> FLines;
  size_t FNext = 0;
};

// Reads every line of a script. SyntaxError, with "line N: " in its message,
// for the first line the language cannot read.
void CheckScript(const std::vector<std::string>& lines);

// Keeps the registry in `registryFile` (empty: an empty registry in memory).
// A file that cannot be loaded is reported on `err` once; the program then
// starts with its default settings, as a Windows program does whose settings
// cannot be read, and the file is left as it is.
void UseRegistryFileOrDefaults(const std::filesystem::path& registryFile, std::ostream& err);

// Runs a script from its first line on a fresh desktop, with the registry kept
// as UseRegistryFileOrDefaults keeps it. Returns the exit status: 2 for a
// script that cannot be read (nothing runs then), else what ScenarioRunner::Run gives. With a
// `failurePicture`, a line that fails leaves a picture of the screen there
// (and one left by an earlier run goes first).
int RunScript(std::vector<std::string> lines, const std::filesystem::path& registryFile, std::ostream& out,
              std::ostream& err, const std::filesystem::path& failurePicture = {});

class ScenarioRunner {
 public:
  // A script stops at the first line that fails; an interactive session
  // reports the failure and goes on, and lets the time the person takes
  // between lines pass on the simulated clock. (The message boxes the program shows
  // appear on standard error, as the simulated desktop shows them.)
  ScenarioRunner(std::ostream& out, std::ostream& err, bool interactive);
  ~ScenarioRunner();
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  // Runs the lines to their end (starting the program first when asked);
  // a program still running then ends as it does when no input will ever
  // come. Returns the exit status: 0, 1 (a failed expect or a command that
  // could not be carried out) or 2 (a line that cannot be read).
  int Run(LineSource& source, bool startProgram = false);

  // A script whose expect fails, or whose command cannot be carried out,
  // writes a picture of the screen as it was to this PNG file.
  void SetFailurePicture(std::filesystem::path file) { FFailurePicture = std::move(file); }

 private:
  void Step(const SourceLine& line);
  // Carries the command out, then settles the desktop if the command's verb asks for it.
  void Execute(const Command& command, int lineNumber);
  void CarryOut(const Command& command, int lineNumber);
  void Start();
  void Close();
  void CheckBox(const std::string& caption);
  static void PressKeys(const std::vector<int>& keys);
  void SetProperty(const std::string& path, const std::string& value);
  void StoreValue(const Command& command);
  // Monitors by number; another program's bars, numbered from 1 as they came.
  static HMONITOR Monitor(int number);
  void AddBar(UINT edge, int thickness, int monitorNumber);
  void RemoveBar(int number);
  void ShowFrames(const std::filesystem::path& file);
  // The program's form while it runs, else null.
  TForm1* RunningForm() const;
  // The running program's form; CommandFailure while it does not run.
  TForm1& RequireForm() const;
  bool OnIdle();
  void LetRealTimePass();
  void Failed(int lineNumber, const std::string& message, int status);
  void PictureFailure();

  std::ostream& FOut;
  std::ostream& FErr;
  bool FInteractive;
  LineSource* FSource = nullptr;
  bool FRunning = false;
  bool FEnded = false;  // the session ended under the running program, which ends with it
  bool FRestart = false;
  bool FStopped = false;
  int FStatus = 0;
  std::optional<std::chrono::steady_clock::time_point> FLastStep;
  std::filesystem::path FFailurePicture;
  std::vector<HWND> FBars;  // other programs' bars, in the order they were added
};

}  // namespace scenario
