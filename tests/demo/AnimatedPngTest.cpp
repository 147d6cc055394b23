// The animated PNG writer: what it makes reads back as a sound animated PNG
// whose frames are the stills it was given, and it refuses stills it cannot
// assemble.
#include "demo/sim/AnimatedPng.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "demo/ApngReader.h"

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Cairo's PNG writer hands over its output in pieces through this callback; each piece is added to
// the end of the string passed as the closure, and a success status lets the writer go on.
cairo_status_t Append(void* bytes, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A still PNG, each pixel 0xRRGGBB as `pixel` says.
std::string StillPng(int width, int height, const std::function<uint32_t(int, int)>& pixel) {
  // In RGB24 each pixel is one native 32-bit word whose top byte is unused, so writing 0xRRGGBB as
  // a uint32_t puts each colour where Cairo reads it.
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  // Rows are `stride` bytes apart, which may be more than four bytes per pixel, so each row's
  // start is found from the stride rather than from the width.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) reinterpret_cast<uint32_t*>(data + y * stride)[x] = pixel(x, y);
  // Cairo has to be told that its pixels were changed behind its back before it encodes them.
  cairo_surface_mark_dirty(surface.get());
  std::string png;
  cairo_surface_write_to_png_stream(surface.get(), Append, &png);
  return png;
}

// The pixels of a still PNG as Cairo decodes them, or none when it cannot.
std::vector<uint32_t> Pixels(const std::string& png) {
  // The read callback gets only a void pointer, so the bytes and the offset reached so far travel
  // together in this struct.
  struct Reader {
    const std::string& bytes;
    size_t at = 0;
  } reader{png};
  auto read = [](void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<Reader*>(closure);
    // Comparing what is left with `length` rather than adding to `at` keeps the test free of
    // overflow; a short read puts the surface in an error state, which the status check below
    // turns into an empty result.
    if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(r->bytes.data() + r->at, length, data);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
  };
  Surface surface(cairo_image_surface_create_from_png_stream(read, &reader), cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return {};
  const int width = cairo_image_surface_get_width(surface.get()),
            height = cairo_image_surface_get_height(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels.push_back(reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface.get()))[x] &
                       0xFFFFFF);
  return pixels;
}

int Count(const std::vector<std::string>& types, const std::string& type) {
  return static_cast<int>(std::count(types.begin(), types.end(), type));
}

TEST(AnimatedPng, ReadsBackAsASoundAnimationOfTheStillsItWasGiven) {
  // Noise compresses badly, so its still needs several IDAT chunks, and its
  // frame as many fdAT chunks, each with the next sequence number.
  std::mt19937 random(7);
  const std::vector<scenario::AnimationFrame> frames{
      {StillPng(160, 120, [](int x, int) { return x < 80 ? 0xFF0000u : 0x0000FFu; }), 120},
      {StillPng(160, 120, [&](int, int) { return static_cast<uint32_t>(random() & 0xFFFFFF); }), 40},
      {StillPng(160, 120, [](int, int y) { return y < 60 ? 0x00FF00u : 0x808080u; }), 1500},
  };
  const Apng apng = ReadApng(scenario::AnimatedPng(frames));
  ASSERT_EQ(apng.fault, "");
  // In APNG a play count of 0 means the animation repeats without end.
  EXPECT_EQ(apng.plays, 0u);
  EXPECT_EQ(apng.chunkTypes.front(), "IHDR");
  EXPECT_EQ(apng.chunkTypes.back(), "IEND");
  EXPECT_EQ(Count(apng.chunkTypes, "fcTL"), 3);
  // The first frame travels in IDAT chunks, so fdAT chunks carry only the second and third frames;
  // the noisy second one needs more than one.
  EXPECT_GE(Count(apng.chunkTypes, "fdAT"), 3);
  ASSERT_EQ(apng.frames.size(), frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    // The reader turns the stored delay fraction back into milliseconds as a double, so the delay
    // given must come out exactly.
    EXPECT_EQ(apng.frames[i].delayMs, frames[i].delayMs);
    const std::vector<uint32_t> shown = Pixels(apng.frames[i].png);
    // A frame Cairo cannot decode yields no pixels, which this size check catches before the
    // comparison.
    ASSERT_EQ(shown.size(), 160u * 120u);
    EXPECT_TRUE(shown == Pixels(frames[i].png));
  }
}

TEST(AnimatedPng, RefusesStillsItCannotAssemble) {
  const std::string still = StillPng(4, 3, [](int, int) { return 0x102030u; });
  std::string badCrc = still;
  // Flipping one bit changes the chunk's contents without its stored CRC, so the checksum no
  // longer matches.
  badCrc[still.size() - 20] ^= 1;  // inside the last IDAT
  const struct {
    const char* name;
    std::vector<std::string> stills;
  } cases[] = {
      {"no frames", {}},
      {"not a PNG", {"GIF89a"}},
      {"cut off", {still.substr(0, still.size() - 5)}},
      {"wrong CRC", {badCrc}},
      {"another size", {still, StillPng(3, 4, [](int, int) { return 0u; })}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<scenario::AnimationFrame> frames;
    for (const std::string& png : c.stills) frames.push_back({png, 100});
    EXPECT_THROW(scenario::AnimatedPng(frames), std::invalid_argument);
  }
}

}  // namespace
