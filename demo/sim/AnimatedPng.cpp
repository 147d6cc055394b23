/*
 * Builds an animated PNG from still PNG files. It splits each still into its chunks, checks them,
 * and requires every still to match the first one's 13-byte header and palette. It then writes one
 * header, an acTL with the frame count, and for each frame an fcTL ahead of its image data,
 * followed by a single IEND. The first frame's data stays IDAT, and later frames' data becomes
 * fdAT. fcTL and fdAT draw on one sequence counter. Chunk views point into the callers' strings
 * and live only for the call.
 */
#include "demo/sim/AnimatedPng.h"

#include <zlib.h>

#include <optional>
#include <stdexcept>
#include <string_view>

namespace scenario {

namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};

struct Chunk {
  std::string_view type;
  std::string_view data;
};

// Reads four bytes big-endian: 00 00 01 0D gives 269. Callers make sure at least four bytes are
// there.
std::uint32_t ReadUint32(std::string_view bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

// Writes the most significant byte first, the order ReadUint32 reads: 0x12345678 appends 12 34 56
// 78.
void AppendUint32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
}

void AppendUint16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value >> 8);
  out += static_cast<char>(value & 0xFF);
}

// The CRC covers a chunk's type and data but not its length field.
std::uint32_t ChunkCrc(std::string_view typeAndData) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), static_cast<uInt>(typeAndData.size())));
}

// Writes the length of the data alone, then the type, data and CRC. `start` marks where the type
// begins, so the CRC leaves the length out.
void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
  AppendUint32(out, static_cast<std::uint32_t>(data.size()));
  const size_t start = out.size();
  out += type;
  out += data;
  AppendUint32(out, ChunkCrc(std::string_view(out).substr(start)));
}

// Frames are counted from one in messages: index 0 reads "animation frame 1".
[[noreturn]] void Refuse(size_t frame, const std::string& why) {
  throw std::invalid_argument("animation frame " + std::to_string(frame + 1) + ": " + why);
}

// The chunks of a PNG file, checked as far as assembling frames needs: the
// signature, every length and CRC, IHDR first, image data, IEND last.
std::vector<Chunk> ReadChunks(std::string_view png, size_t frame) {
  if (!png.starts_with(kSignature)) Refuse(frame, "not a PNG file");
  std::vector<Chunk> chunks;
  std::string_view rest = png.substr(kSignature.size());
  while (!rest.empty()) {
    // Twelve bytes are the length, type and CRC fields. Fewer than that cannot hold even an empty
    // chunk.
    if (rest.size() < 12) Refuse(frame, "a chunk is cut off");
    const std::uint32_t length = ReadUint32(rest);
    // Compares against the bytes left minus 12 rather than adding 12 to a 32-bit length. With 30
    // bytes left, a length of 20 exceeds 18 and is refused.
    if (length > rest.size() - 12) Refuse(frame, "a chunk is cut off");
    // The type and data are 4 + length bytes after the length field, and the CRC follows at offset
    // 8 + length.
    const std::string_view typeAndData = rest.substr(4, 4 + length);
    if (ReadUint32(rest.substr(8 + length)) != ChunkCrc(typeAndData)) Refuse(frame, "a chunk's CRC is wrong");
    chunks.push_back({typeAndData.substr(0, 4), typeAndData.substr(4)});
    rest.remove_prefix(12 + length);
    // Reading stops at IEND, and anything after it is ignored.
    if (chunks.back().type == "IEND") break;
  }
  if (chunks.empty() || chunks.front().type != "IHDR" || chunks.front().data.size() != 13)
    Refuse(frame, "no image header");
  if (chunks.back().type != "IEND") Refuse(frame, "no end chunk");
  bool data = false;
  for (const Chunk& chunk : chunks) data = data || chunk.type == "IDAT";
  if (!data) Refuse(frame, "no image data");
  return chunks;
}

std::optional<std::string_view> Palette(const std::vector<Chunk>& chunks) {
  for (const Chunk& chunk : chunks)
    if (chunk.type == "PLTE") return chunk.data;
  return std::nullopt;
}

// The frame control chunk's data: the whole picture, replaced by the next frame.
std::string FrameControl(std::uint32_t sequence, std::string_view header, std::uint16_t delayMs) {
  std::string data;
  AppendUint32(data, sequence);
  data += header.substr(0, 8);  // width and height
  AppendUint32(data, 0);        // x offset
  AppendUint32(data, 0);        // y offset
  AppendUint16(data, delayMs);
  AppendUint16(data, 1000);  // the delay's denominator: milliseconds
  data += '\0';              // dispose: none
  data += '\0';              // blend: source
  return data;
}

}  // namespace

std::string AnimatedPng(const std::vector<AnimationFrame>& frames) {
  if (frames.empty()) throw std::invalid_argument("an animation needs at least one frame");
  std::vector<std::vector<Chunk>> chunks;
  for (size_t i = 0; i < frames.size(); ++i) {
    chunks.push_back(ReadChunks(frames[i].png, i));
    // Only the first frame's IHDR and PLTE are written. Every frame must therefore match them byte
    // for byte, including when both have no palette (nullopt equals nullopt).
    if (i > 0 && (chunks[i].front().data != chunks[0].front().data || Palette(chunks[i]) != Palette(chunks[0])))
      Refuse(i, "its size or pixel format differs from the first frame's");
  }

  std::string out(kSignature);
  const std::string_view header = chunks[0].front().data;
  AppendChunk(out, "IHDR", header);
  std::string control;
  // acTL holds the number of frames, then the number of plays.
  AppendUint32(control, static_cast<std::uint32_t>(frames.size()));
  AppendUint32(control, 0);  // plays: for ever
  AppendChunk(out, "acTL", control);

  // The counter is shared across fcTL and fdAT chunks. For two frames of one IDAT each: fcTL 0,
  // IDAT, fcTL 1, fdAT 2.
  std::uint32_t sequence = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    // Records whether this frame's fcTL has been written; it must precede the frame's first image
    // data.
    bool controlled = false;
    for (const Chunk& chunk : chunks[i]) {
      if (chunk.type == "IHDR" || chunk.type == "IEND") continue;
      if (chunk.type != "IDAT") {
        // What the first frame says of its pixels (palette, colour space)
        // holds for all of them; what later frames say again is left out.
        if (i == 0 && !controlled) AppendChunk(out, chunk.type, chunk.data);
        continue;
      }
      if (!controlled) {
        AppendChunk(out, "fcTL", FrameControl(sequence++, header, frames[i].delayMs));
        controlled = true;
      }
      // The first frame keeps IDAT so a viewer without animation shows it. Later frames' bytes get
      // a sequence number prefixed and become fdAT.
      if (i == 0) {
        AppendChunk(out, "IDAT", chunk.data);
      } else {
        std::string data;
        AppendUint32(data, sequence++);
        data += chunk.data;
        AppendChunk(out, "fdAT", data);
      }
    }
  }
  AppendChunk(out, "IEND", {});
  return out;
}

}  // namespace scenario
