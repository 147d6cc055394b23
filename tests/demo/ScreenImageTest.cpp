// Pictures of the simulated screen: `show FILE.png` draws what a person would
// see where it is, and a failing script leaves one beside its messages.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "demo/sim/ScenarioRunner.h"
#include "platform/sim/Driver.h"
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
int Brightness(uint32_t pixel) { return static_cast<int>((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF)) / 3; }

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
  const ScriptRun run = RunLines({"start", "move 600 500", "show " + floating.string(), "check \"Auto hide\"",
                            "move 600 500", "show " + ticked.string(), "check \"Auto hide\"", "click 300 250 right",
                            "menu \"Dock to Top\"", "move 600 500", "show " + docked.string()});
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
