// Reads an animated PNG back as a viewer would, checking what a viewer relies
// on: the signature, every chunk's CRC, the order of the chunks, sequence
// numbers that run on without a gap, and as many frames as announced. Each
// frame comes out as a still PNG file of its own, for Cairo to decode.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One frame as read back: the delay computed from its fcTL and the file rebuilt around its pixel
// data.
struct ApngFrame {
  double delayMs = 0;
  std::string png;  // the frame alone, as a still PNG file
};

// On a fault, `chunkTypes` and `frames` hold what was read up to that chunk.
struct Apng {
  std::string fault;  // what is wrong with the file; empty when it is sound
  // Taken from acTL; stays 0 when the file has none.
  std::uint32_t plays = 0;
  std::vector<std::string> chunkTypes;
  std::vector<ApngFrame> frames;
};

namespace apng_reader {

// PNG stores integers big-endian: the bytes 00 00 01 2C give 300. The caller must make sure four
// bytes exist at `at`.
inline std::uint32_t Uint32(std::string_view bytes, size_t at) {
  std::uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

inline std::uint16_t Uint16(std::string_view bytes, size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) << 8 |
                                    static_cast<unsigned char>(bytes[at + 1]));
}

// Builds one chunk: a 4-byte big-endian length, the type, the data, then a CRC-32 over type and
// data only, which is why the CRC starts 4 bytes in, past the length.
inline std::string Chunk(std::string_view type, std::string_view data) {
  std::string chunk;
  for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>(data.size() >> shift & 0xFF);
  chunk += type;
  chunk += data;
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data() + 4), static_cast<uInt>(chunk.size() - 4));
  for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>(crc >> shift & 0xFF);
  return chunk;
}

}  // namespace apng_reader

// Stops at the first fault and returns what it has gathered so far, with the fault recorded.
inline Apng ReadApng(std::string_view file) {
  using namespace apng_reader;
  constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
  Apng apng;
  // Only the first fault is kept; the lambda returns a copy of the result as it stands, so each
  // check can return it directly.
  auto fail = [&](const std::string& fault) {
    if (apng.fault.empty()) apng.fault = fault;
    return apng;
  };
  if (!file.starts_with(kSignature)) return fail("no PNG signature");
  std::string header;
  std::uint32_t announced = 0, expectedSequence = 0;
  bool animated = false, sawData = false, ended = false;
  std::string frameData;  // the current frame's compressed pixels
  // Each frame's pixel data is wrapped into a still PNG with the file's own IHDR; that is correct
  // only because each fcTL is checked to cover the whole picture. It runs when the next fcTL
  // starts a frame and once after IEND.
  auto finishFrame = [&] {
    if (apng.frames.empty()) return;
    apng.frames.back().png =
        std::string(kSignature) + Chunk("IHDR", header) + Chunk("IDAT", frameData) + Chunk("IEND", "");
    frameData.clear();
  };
  for (size_t at = kSignature.size(); at < file.size();) {
    if (ended) return fail("chunks after IEND");
    // Every chunk has 12 bytes of framing: length, type and CRC, 4 bytes each.
    if (file.size() - at < 12) return fail("a cut-off chunk");
    const std::uint32_t length = Uint32(file, at);
    // The check is written as a subtraction from what remains, which is known to be at least 12,
    // so a huge length cannot overflow `at + 12 + length`.
    if (length > file.size() - at - 12) return fail("a cut-off chunk");
    const std::string type(file.substr(at + 4, 4));
    const std::string_view data = file.substr(at + 8, length);
    // The CRC covers the type and the data, `length + 4` bytes starting at the type.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(file.data() + at + 4), length + 4);
    if (Uint32(file, at + 8 + length) != crc) return fail("wrong CRC in " + type);
    at += 12 + length;
    apng.chunkTypes.push_back(type);
    if (apng.chunkTypes.size() == 1 && type != "IHDR") return fail("IHDR is not first");
    if (type == "IHDR") {
      header = data;
    } else if (type == "acTL") {
      // acTL holds 8 bytes, the frame count then the play count, and must come before the first
      // IDAT.
      if (sawData || length != 8) return fail("acTL after the image data, or of the wrong size");
      animated = true;
      announced = Uint32(data, 0);
      apng.plays = Uint32(data, 4);
    } else if (type == "fcTL" || type == "fdAT") {
      if (!animated) return fail(type + " without acTL");
      if (length < 4) return fail(type + " without a sequence number");
      // fcTL and fdAT chunks share one sequence that starts at 0 and must rise by one with each
      // chunk, whatever its type.
      if (Uint32(data, 0) != expectedSequence++) return fail("sequence numbers are not continuous at " + type);
      if (type == "fcTL") {
        // The first 8 bytes after the sequence number are the frame's width and height, compared
        // with the same 8 bytes at the start of IHDR; the next two words are the x and y offsets,
        // which must be 0.
        if (length != 26) return fail("fcTL of the wrong size");
        if (data.substr(4, 8) != std::string_view(header).substr(0, 8) || Uint32(data, 12) != 0 ||
            Uint32(data, 16) != 0)
          return fail("a frame does not cover the whole picture");
        finishFrame();
        // A denominator of 0 counts as 100 under APNG, so a delay of 12/0 becomes 12 × 1000 / 100
        // = 120 ms.
        const std::uint16_t den = Uint16(data, 22);
        apng.frames.push_back({Uint16(data, 20) * 1000.0 / (den == 0 ? 100 : den), ""});
      } else {
        // The first frame's data comes in IDAT, so fdAT only belongs to a second or later frame;
        // its first 4 bytes are the sequence number and are dropped before the data is collected.
        if (apng.frames.empty() || apng.frames.size() == 1) return fail("fdAT without its own fcTL");
        frameData += data.substr(4);
      }
    } else if (type == "IDAT") {
      sawData = true;
      // IDAT is accepted only while exactly one fcTL has been read, so it is the first frame; a
      // file with no fcTL before its IDAT, such as a plain still PNG, gets this fault.
      if (apng.frames.size() != 1) return fail("the default image is not the first frame");
      frameData += data;
    } else if (type == "IEND") {
      ended = true;
    }
  }
  // IEND is also what ends the last frame, since no fcTL follows to finish it.
  if (!ended) return fail("no IEND");
  finishFrame();
  // Without an acTL, `announced` stays 0, so any frames at all are reported as a mismatch.
  if (apng.frames.size() != announced)
    return fail("acTL announces " + std::to_string(announced) + " frames, there are " +
                std::to_string(apng.frames.size()));
  return apng;
}
