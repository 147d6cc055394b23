// Pictures of the simulated screen: `show FILE.png` draws what a person would
// see where it is, `show FILE.png frames` animates the last slide, and a
// failing script leaves a picture beside its messages.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "demo/ApngReader.h"
#include "demo/sim/ScenarioRunner.h"
#include "platform/sim/drivers/Driver.h"
#include "sim/ScratchFolder.h"

namespace {

// The demo's form floats at 240,177 with a 4-pixel frame and a 19-pixel
// caption, whose text starts at 248. Its client area starts at 244,200; in it
// "Auto hide" is a check box at 106,4 (79 x 17), and Label1's line of text at
// 4,50 (257 x 13).
constexpr RECT kAutoHideBox{350, 206, 363, 219};
constexpr RECT kLabel1{248, 250, 505, 263};
constexpr POINT kCaptionStart{245, 190};

// A PNG read back, its pixels as 0xRRGGBB.
class Picture {
 public:
  explicit Picture(const std::filesystem::path& file)
      : FSurface(cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy) {}
  bool Readable() const { return cairo_surface_status(FSurface.get()) == CAIRO_STATUS_SUCCESS; }
  int Width() const { return cairo_image_surface_get_width(FSurface.get()); }
  int Height() const { return cairo_image_surface_get_height(FSurface.get()); }
  uint32_t At(LONG x, LONG y) const {
    const unsigned char* row = cairo_image_surface_get_data(FSurface.get()) +
                               static_cast<ptrdiff_t>(y) * cairo_image_surface_get_stride(FSurface.get());
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  }

 private:
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> FSurface;
};

uint32_t Rgb(COLORREF color) { return GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color); }
int Red(uint32_t pixel) { return static_cast<int>(pixel >> 16 & 0xFF); }
int Blue(uint32_t pixel) { return static_cast<int>(pixel & 0xFF); }
int Brightness(uint32_t pixel) {
  return static_cast<int>((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF)) / 3;
}

int DarkPixels(const Picture& picture, const RECT& r) {
  int dark = 0;
  for (LONG y = r.top; y < r.bottom; ++y)
    for (LONG x = r.left; x < r.right; ++x) dark += Brightness(picture.At(x, y)) < 100;
  return dark;
}

struct ScriptRun {
  int status = 0;
  std::string err;
};

ScriptRun RunLines(const std::vector<std::string>& lines, const std::filesystem::path& failurePicture = {}) {
  std::ostringstream out, err;
  ScriptRun run;
  run.status = scenario::RunScript(lines, {}, out, err, failurePicture);
  run.err = err.str();
  sim::ResetDesktop();
  return run;
}

TEST(ScreenImage, ShowsTheWindowsTheirControlsAndTheMouseWhereTheyAre) {
  ScratchFolder folder;
  const auto floating = folder / "floating.png", ticked = folder / "ticked.png", docked = folder / "docked.png";
  const ScriptRun run =
      RunLines({"start", "move 600 500", "show " + floating.string(), "check \"Auto hide\"", "move 600 500",
                "show " + ticked.string(), "check \"Auto hide\"", "click 300 250 right", "menu \"Dock to Top\"",
                "move 600 500", "show " + docked.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  const Picture before(floating), after(ticked), top(docked);
  ASSERT_TRUE(before.Readable() && after.Readable() && top.Readable());
  EXPECT_EQ(before.Width(), 1024);
  EXPECT_EQ(before.Height(), 768);

  const uint32_t desktop = Rgb(GetSysColor(COLOR_BACKGROUND));
  const uint32_t face = Rgb(GetSysColor(COLOR_BTNFACE));
  // The desktop, the taskbar along the bottom, the floating form's active caption.
  EXPECT_EQ(before.At(512, 600), desktop);
  EXPECT_EQ(before.At(700, 750), face);
  EXPECT_GT(Blue(before.At(kCaptionStart.x, kCaptionStart.y)), 80);
  EXPECT_LT(Red(before.At(kCaptionStart.x, kCaptionStart.y)), 60);
  // The label's text is written in dark letters.
  EXPECT_GT(DarkPixels(before, kLabel1), 100);
  // The mouse: a white arrow outlined in black, its tip at the cursor.
  EXPECT_EQ(before.At(601, 505), 0xFFFFFFu);
  EXPECT_LT(Brightness(before.At(600, 500)), 50);

  // Ticking the box changes nothing but the box, which now holds a mark.
  int changed = 0;
  for (LONG y = 0; y < 768; ++y) {
    for (LONG x = 0; x < 1024; ++x) {
      if (before.At(x, y) == after.At(x, y)) continue;
      ++changed;
      EXPECT_TRUE(x >= kAutoHideBox.left && x < kAutoHideBox.right && y >= kAutoHideBox.top && y < kAutoHideBox.bottom)
          << "changed at " << x << "," << y;
      if (changed > 20 && HasFailure()) return;
    }
  }
  EXPECT_LE(DarkPixels(before, kAutoHideBox) + 10, DarkPixels(after, kAutoHideBox));

  // Docked at the top: the strip is the bar's face, and the desktop shows where the form floated.
  EXPECT_EQ(before.At(900, 16), desktop);
  EXPECT_EQ(top.At(900, 16), face);
  EXPECT_EQ(top.At(kCaptionStart.x, kCaptionStart.y + 40), desktop);
  // The form's labels lie below its 32-pixel strip: cut off, as a child window is by its parent.
  EXPECT_EQ(DarkPixels(top, RECT{0, 40, 600, 200}), 0);
}

bool Inside(const RECT& r, LONG x, LONG y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// The demo docked at the top through its menu: one screen for each frame of
// the slide, each changed from the one before only where the bar left and
// came, the last what `show` draws once the slide is over.
TEST(ScreenImage, AnimatesTheLastSlideAScreenForEachFrame) {
  ScratchFolder folder;
  const auto slide = folder / "slide.png", docked = folder / "docked.png";
  std::ostringstream out, err;
  const int status = scenario::RunScript({"start", "click 300 250 right", "menu \"Dock to Top\"", "print frames",
                                          "show " + slide.string() + " frames", "show " + docked.string()},
                                         {}, out, err);
  sim::ResetDesktop();
  ASSERT_EQ(status, 0) << err.str();
  std::vector<sim::SlideFrame> printed;
  std::istringstream lines(out.str());
  for (std::string word; lines >> word;) {
    sim::SlideFrame frame{};
    lines >> frame.time >> frame.rect.left >> frame.rect.top >> frame.rect.right >> frame.rect.bottom;
    printed.push_back(frame);
  }
  ASSERT_GT(printed.size(), 2u) << out.str();

  const Apng apng = ReadApng(ReadText(slide));
  ASSERT_EQ(apng.fault, "");
  ASSERT_EQ(apng.frames.size(), printed.size());
  // Each frame shows as long as the slide gave it; the first longer, the last held.
  for (size_t i = 1; i + 1 < printed.size(); ++i)
    EXPECT_EQ(apng.frames[i].delayMs, std::max<double>(20, printed[i + 1].time - printed[i].time)) << i;
  EXPECT_GT(apng.frames.front().delayMs, printed[1].time - printed[0].time + 200.0);
  EXPECT_GE(apng.frames.back().delayMs, 1000);

  std::vector<Picture> screens;
  for (size_t i = 0; i < apng.frames.size(); ++i) {
    const auto file = folder / ("frame" + std::to_string(i) + ".png");
    WriteText(file, apng.frames[i].png);
    screens.emplace_back(file);
    ASSERT_TRUE(screens.back().Readable()) << i;
  }
  for (size_t i = 1; i < screens.size(); ++i) {
    RECT moved{};
    UnionRect(&moved, &printed[i - 1].rect, &printed[i].rect);
    int changed = 0, astray = 0;
    for (LONG y = 0; y < 768; ++y) {
      for (LONG x = 0; x < 1024; ++x) {
        if (screens[i - 1].At(x, y) == screens[i].At(x, y)) continue;
        ++changed;
        astray += !Inside(moved, x, y);
      }
    }
    EXPECT_EQ(astray, 0) << "frame " << i;
    if (!EqualRect(&printed[i - 1].rect, &printed[i].rect)) {
      EXPECT_GT(changed, 0) << "frame " << i;
    }
  }
  // Where the form floated, the first screen shows the form and the last the desktop.
  const RECT& first = printed.front().rect;
  const LONG x = (first.left + first.right) / 2, y = (first.top + first.bottom) / 2;
  const uint32_t desktop = Rgb(GetSysColor(COLOR_BACKGROUND));
  EXPECT_NE(screens.front().At(x, y), desktop);
  EXPECT_EQ(screens.back().At(x, y), desktop);
  // The bar moves whole: from its top left corner on, frame, controls and
  // all, the first screen shows what the last one shows where it docked.
  const RECT& last = printed.back().rect;
  const LONG width = std::min(first.right - first.left, last.right - last.left) - 4;
  const LONG height = std::min(first.bottom - first.top, last.bottom - last.top) - 4;
  int unlike = 0;
  for (LONG dy = 0; dy < height; ++dy)
    for (LONG dx = 0; dx < width; ++dx)
      unlike += screens.front().At(first.left + dx, first.top + dy) != screens.back().At(last.left + dx, last.top + dy);
  EXPECT_EQ(unlike, 0);

  const Picture still(docked);
  int differences = 0;
  for (LONG y = 0; y < 768; ++y)
    for (LONG x = 0; x < 1024; ++x) differences += still.At(x, y) != screens.back().At(x, y);
  EXPECT_EQ(differences, 0);
}

TEST(ScreenImage, AFailingScriptLeavesAPictureOfTheScreenAndAPassingOneNone) {
  ScratchFolder folder;
  const auto picture = folder / "script.failure.png";
  struct Case {
    std::vector<std::string> lines;
    int status;
    bool pictured;
  };
  const Case cases[] = {
      {{"start", "expect placement left"}, 1, true},
      {{"start", "menu Undock"}, 1, true},
      // A line that cannot be read stops the script before anything is on the screen.
      {{"start", "fly"}, 2, false},
      // A passing run takes away the picture of an earlier failure.
      {{"start", "expect placement float"}, 0, false},
  };
  for (const Case& c : cases) {
    const ScriptRun run = RunLines(c.lines, picture);
    SCOPED_TRACE(c.lines.back());
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(std::filesystem::exists(picture), c.pictured);
    const std::string note = "the screen at the failure: " + picture.string() + "\n";
    EXPECT_EQ(run.err.ends_with(note), c.pictured) << run.err;
    if (c.pictured) {
      EXPECT_EQ(Picture(picture).Width(), 1024);
    }
  }
}

}  // namespace
