// The scenario runner's contract: what it prints, the exit status of each
// kind of failure, and the line it names.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "demo/sim/ScenarioRunner.h"
#include "platform/sim/drivers/Driver.h"
#include "sim/ScratchFolder.h"

namespace {

// `status` is what RunScript returns; `out` and `err` are what it wrote to each stream.
struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
};

// The desktop is reset after every run, so the runs made in one test, including those made in a
// loop, each start from a fresh simulated desktop.
Outcome RunLines(const std::vector<std::string>& lines, const std::filesystem::path& registry = {}) {
  std::ostringstream out, err;
  Outcome outcome;
  outcome.status = scenario::RunScript(lines, registry, out, err);
  outcome.out = out.str();
  outcome.err = err.str();
  sim::ResetDesktop();
  return outcome;
}

// `name` becomes the test's name through the lambda at the end of the instantiation, so it must be
// a valid gtest name: letters and digits only.
struct Case {
  const char* name;
  std::vector<std::string> lines;
  int status;
  const char* err;  // the message, or empty
};

class ScenarioStatus : public ::testing::TestWithParam<Case> {};

// Only the error stream is compared here, exactly, including its trailing newline; what the script
// prints is not checked.
TEST_P(ScenarioStatus, EndsWithTheStatusAndMessageOfItsFirstFailure) {
  const Case& c = GetParam();
  const Outcome outcome = RunLines(c.lines);
  EXPECT_EQ(outcome.status, c.status) << outcome.err;
  EXPECT_EQ(outcome.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScenarioStatus,
    ::testing::Values(
        Case{"AllHeld", {"# a comment", "", "start  # and another", "expect   placement float", "close"}, 0, ""},
        Case{"ExpectDiffers",
             {"start", "expect placement left"},
             1,
             "line 2: expected placement left, got placement float\n"},
        Case{"QuotingMayDiffer",
             {"start", "expect checkbox \"Auto hide\" unchecked", "expect value Placement missing"},
             0,
             ""},
        Case{"NoMenuOpen", {"start", "menu Undock"}, 1, "line 2: no popup menu is open\n"},
        Case{"NoSuchMenuItem",
             {"start", "click 300 250 right", "menu \"Dock to Nowhere\""},
             1,
             "line 3: the popup menu has no item \"Dock to Nowhere\"\n"},
        Case{"CheckBoxOffScreen",
             {"start", "click 300 250 right", "menu \"Dock to Left\"", "check \"Auto hide\""},
             1,
             "line 4: the check box \"Auto hide\" does not show on the screen\n"},
        Case{"NoSuchCheckBox", {"start", "check Maximise"}, 1, "line 2: the form has no check box \"Maximise\"\n"},
        Case{"NotRunning", {"close"}, 1, "line 1: the program is not running\n"},
        // The lines after a quit are not carried out.
        Case{"QuitEndsTheScript", {"start", "quit", "expect placement left"}, 0, ""},
        Case{"ExitEndsTheScript", {"exit", "close"}, 0, ""},
        Case{"QuitTakesNoWords", {"quit now"}, 2, "line 1: usage: quit\n"},
        Case{"RectNotRunning", {"print rect"}, 1, "line 1: rect: the program is not running\n"},
        Case{"StartedTwice", {"start", "start"}, 1, "line 2: the program is already running\n"},
        Case{"ButtonAlreadyDown",
             {"press left", "press left"},
             1,
             "line 2: simulated input: the button is already down\n"},
        Case{"PictureUnwritable",
             {"show /nonexistent-folder/screen.png"},
             1,
             "line 1: cannot write the picture /nonexistent-folder/screen.png: No such file or directory\n"},
        Case{"NoSlideToShow",
             {"start", "show slide.png frames"},
             1,
             "line 2: no frames to show: the form has not slid since it was created\n"},
        // Lines that cannot be read stop the script before anything runs.
        Case{"UnknownCommand",
             {"start", "expect placement left", "fly 1 2"},
             2,
             "line 3: unknown command 'fly' (help lists them)\n"},
        Case{"MalformedNumber", {"move 1 x"}, 2, "line 1: 'x' is not a whole number\n"},
        Case{"MissingArgument", {"drag 1 2 3"}, 2, "line 1: usage: drag X1 Y1 X2 Y2 [STEPS]\n"},
        Case{"UnknownTopic",
             {"print colour"},
             2,
             "line 1: topic 'colour' is none of placement, rect, workarea, caption, toolwindow, topmost, taskbutton, "
             "registered, autohide, checkbox, value, running, error, frames\n"},
        Case{"OpenQuote", {"check \"Auto hide"}, 2, "line 1: a double quote is not closed\n"},
        Case{"PictureNotPng", {"show screen.jpg"}, 2, "line 1: a picture is written to a FILE.png\n"},
        Case{"ShowWhat", {"show slide.png film"}, 2, "line 1: usage: show [FILE.png [frames]]\n"},
        Case{"UnknownLogOff", {"logoff later"}, 2, "line 1: log-off 'later' is none of cancelled\n"},
        Case{"BadValue",
             {"value \"Placement\"=dword:xyz"},
             2,
             "line 1: a dword is up to 8 hex digits: dword:0000001e\n"},
        Case{"UnknownProperty", {"start", "set AppBar1.Colour 3"}, 2, "line 2: unknown property 'Colour' of TAppBar\n"},
        Case{"NoSuchMonitor", {"monitor add 1024 0 640 480", "monitor remove 3"}, 1, "line 2: there is no monitor 3\n"},
        Case{"PrimaryStays", {"monitor remove 1"}, 1, "line 1: RemoveMonitor: the primary monitor stays\n"},
        Case{"OverlappingMonitor",
             {"monitor add 1000 0 640 480"},
             1,
             "line 1: AddMonitor: the rectangle overlaps monitor 1\n"},
        Case{"NoSuchBar", {"bar add top 20", "bar remove 1", "bar remove 1"}, 1, "line 3: there is no bar 1\n"},
        Case{"BarOnNoMonitor", {"bar add top 20 monitor 2"}, 1, "line 1: there is no monitor 2\n"},
        Case{"MonitorUsage", {"monitor add 1 2 3"}, 2, "line 1: usage: monitor add X Y W H, or monitor remove N\n"},
        Case{"MonitorDpiUsage", {"monitor add 1024 0 800 600 dpi"}, 2, "line 1: usage: monitor add X Y W H [dpi N]\n"},
        Case{"DpiTooSmall", {"monitor dpi 1 20"}, 2, "line 1: '20' is too small (at least 48)\n"},
        Case{"DpiOfNoMonitor", {"monitor dpi 2 144"}, 1, "line 1: there is no monitor 2\n"},
        Case{"BarUsage", {"bar add top 20 screen 2"}, 2, "line 1: word 'screen' is none of monitor\n"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Values can be written and read before the program starts; a dword prints back as it was written,
// and a deleted value prints as missing.
TEST(ScenarioRunner, PrintsTheStateInItsOwnWords) {
  const Outcome outcome = RunLines({"value \"Sliding Time\"=dword:0000012c", "value \"Allowed Edges\"=hex:1f",
                                    "print value \"Sliding Time\"", "print value \"Allowed Edges\"",
                                    "value \"Sliding Time\" delete", "print value \"Sliding Time\"", "print running",
                                    "start", "print running", "print autohide left", "print error"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out,
            "value \"Sliding Time\"=dword:0000012c\n"
            "value \"Allowed Edges\"=hex:1f\n"
            "value \"Sliding Time\" missing\n"
            "running no\n"
            "running yes\n"
            "autohide left no\n"
            "error none\n");
}

// Monitor 2 spans -800..0 across and -100..500 down; the 40-wide left bar on it moves its work
// area's left edge to -760, and removing bar 1, the left one, gives back -800. The primary's work
// area keeps 25 off its top for the top bar throughout.
TEST(ScenarioRunner, MonitorsAndOtherProgramsBarsOnTheDesktop) {
  const Outcome outcome =
      RunLines({"monitor add -800 -100 800 600", "bar add left 40 monitor 2", "bar add top 25", "print workarea 2",
                "print workarea", "shell restart", "print workarea 2", "bar remove 1", "print workarea 2",
                "monitor remove 2", "print workarea", "expect workarea 0 25 1024 738", "start", "print monitor"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out,
            "workarea 2 -760 -100 0 500\n"
            "workarea 0 25 1024 738\n"
            "workarea 2 -760 -100 0 500\n"
            "workarea 2 -800 -100 0 500\n"
            "workarea 0 25 1024 738\n"
            "monitor 1\n");
}

// The demo docked left, then at the top through its menu: one line for each
// frame of the slide, in order, each on the way from the left strip to the top one.
TEST(ScenarioRunner, PrintsTheFramesOfTheLastSlide) {
  // Before any slide, `print frames` prints "frames none"; after the two docks it prints the
  // frames of the second slide only.
  const Outcome outcome = RunLines({"start", "print frames", "click 300 250 right", "menu \"Dock to Left\"",
                                    "click 16 300 right", "menu \"Dock to Top\"", "print frames"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  std::istringstream lines(outcome.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "frames none");
  const RECT from{0, 0, 32, 738}, to{0, 0, 1024, 32};
  // The frames may grow or shrink each edge, so the range is checked in either order.
  auto between = [](LONG value, LONG a, LONG b) { return std::min(a, b) <= value && value <= std::max(a, b); };
  // Starting below 0 lets a first frame at time 0 pass the ordering check.
  long lastTime = -1;
  int frames = 0;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string word;
    long time = 0;
    RECT r{};
    // Each line must read as the word "frame", a time, then left, top, right and bottom.
    ASSERT_TRUE(words >> word >> time >> r.left >> r.top >> r.right >> r.bottom) << line;
    EXPECT_EQ(word, "frame");
    EXPECT_GE(time, lastTime) << line;
    lastTime = time;
    EXPECT_TRUE(between(r.left, from.left, to.left) && between(r.top, from.top, to.top) &&
                between(r.right, from.right, to.right) && between(r.bottom, from.bottom, to.bottom))
        << line;
    ++frames;
  }
  EXPECT_GT(frames, 10) << outcome.out;
}

// A placement the program refuses does not fail the script: the status stays 0 and the refusal
// shows up as the program's error, in quotes.
TEST(ScenarioRunner, SetWritesThroughThePropertyAndReportsARefusalAsTheProgramsError) {
  const Outcome outcome = RunLines({"start", "set AppBar1.Docking.Width 64", "set AppBar1.Placement bpLeft",
                                    "expect rect 0 0 64 738", "set AppBar1.Placement bpNowhere", "print error"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("error \""), std::string::npos) << outcome.out;
  EXPECT_EQ(outcome.out.find("error none"), std::string::npos);
}

// On an 800×600 screen with a 40-wide taskbar on the left, the bar docked at the bottom is 32
// tall: 600 - 32 = 568, the top of both its rectangle and the work area's new bottom edge.
TEST(ScenarioRunner, RestartKeepsTheDesktopAndTheRegistry) {
  const Outcome outcome =
      RunLines({"screen 800 600", "taskbar left 40", "start", "click 300 250 right", "menu \"Dock to Bottom\"",
                "restart", "expect placement bottom", "expect rect 40 568 800 600", "expect workarea 40 0 800 568"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
}

// The first run's close saves the top placement to the file, and the second run starts from it.
TEST(ScenarioRunner, ARegistryFileKeepsTheSettingsForTheNextRun) {
  ScratchFolder folder;
  const auto file = folder / "registry.reg";
  Outcome first = RunLines({"start", "click 300 250 right", "menu \"Dock to Top\"", "close"}, file);
  ASSERT_EQ(first.status, 0) << first.err;
  Outcome second = RunLines({"start", "expect placement top", "expect rect 0 0 1024 32"}, file);
  EXPECT_EQ(second.status, 0) << second.err;
  // Without the file the registry starts empty.
  EXPECT_EQ(RunLines({"start", "expect placement float"}).status, 0);
}

// For each kind of unreadable file the program still starts with the default floating placement:
// the script succeeds, and the reason is reported once, at the very start of the error stream.
TEST(ScenarioRunner, ARegistryFileThatCannotBeReadStartsTheProgramWithDefaultsAndStaysAsItWas) {
  ScratchFolder folder;
  const struct {
    const char* name;
    std::string contents;  // of a regular file
    std::string reason;
  } cases[] = {
      {"a folder", "", "cannot be read: Is a directory"},
      {"a link to a pipe", "", "cannot be read: not a regular file"},
      {"UTF-32 text", std::string("\xFF\xFE\0\0W\0\0\0", 8), "line 1: its text is UTF-32"},
      {"a value cut short",
       "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\AppBar]\r\n"
       "\"Placement\"=dword:00000001\r\n\"Docking Width\"=dword:0000002",
       "line 5: dword: must be followed by exactly 8 hex digits"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = folder / (std::string(c.name) + ".reg");
    const auto pipe = folder / "pipe";
    // The case's name chooses how its file is made: a folder, a link to a named pipe, or a regular
    // file with the given contents.
    if (c.name == std::string("a folder")) {
      std::filesystem::create_directory(file);
    } else if (c.name == std::string("a link to a pipe")) {
      // mkfifo returns 0 on success; the link makes the path something other than a regular file,
      // because the pipe it leads to is not one.
      ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
      std::filesystem::create_symlink(pipe, file);
    } else {
      WriteText(file, c.contents);
    }
    const Outcome outcome = RunLines(
        {"start", "expect placement float", "click 300 250 right", "menu \"Dock to Top\"", "close", "print error"},
        file);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const std::string reported = "registry file " + file.string() + ", " + c.reason;
    // Position 0 means the report opens the error stream; searching again from position 1 shows it
    // is not repeated.
    EXPECT_EQ(outcome.err.find(reported), 0u) << outcome.err;
    EXPECT_EQ(outcome.err.find("registry file", 1), std::string::npos) << "said once: " << outcome.err;
    // The save at the close is refused, for the same reason.
    EXPECT_NE(outcome.out.find("error \"The settings could not be saved"), std::string::npos) << outcome.out;
    // Only the regular-file cases have contents; the folder and the link must still be there, not
    // replaced by a saved file.
    if (!c.contents.empty())
      EXPECT_EQ(ReadText(file), c.contents);
    else
      EXPECT_FALSE(std::filesystem::is_regular_file(file)) << "left as it was";
  }
}

}  // namespace
