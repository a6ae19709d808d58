/*
 * Draws a player's head picture from the account id and encodes it as a PNG by hand, with zlib for
 * compression and checksums. Png mixes the id into 64 bits, takes the colour from the high bits
 * and the pattern from the low ones, writes the raw rows, compresses them and wraps them in
 * chunks. There is no shared state.
 */
#include "server/HeadImage.h"

#include <zlib.h>

#include <array>
#include <vector>

namespace iq_server {

namespace {

constexpr int kCells = 5;
constexpr int kMargin = 10;
// (120 - 20) / 5 gives cells of 20 pixels, so the grid fills the space between the margins
// exactly.
constexpr int kCell = (HeadImage::kSize - 2 * kMargin) / kCells;

// A well-mixed 64-bit value of the id (splitmix64), so neighbouring ids look unlike.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// PNG stores its numbers with the highest byte first.
void PutU32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// The length counts the data alone, while the checksum covers the four type letters and the data.
void Chunk(std::string& png, const char* type, const std::string& data) {
  PutU32(png, static_cast<std::uint32_t>(data.size()));
  std::string body(type, 4);
  body += data;
  png += body;
  PutU32(png, static_cast<std::uint32_t>(
                  crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace

std::string HeadImage::Png(std::int64_t accountId) {
  const std::uint64_t bits = Mix(static_cast<std::uint64_t>(accountId));
  // A saturated foreground on a pale background of the same hue family.
  const std::array<std::uint8_t, 3> fg = {static_cast<std::uint8_t>(40 + (bits >> 40) % 160),
                                          static_cast<std::uint8_t>(40 + (bits >> 48) % 160),
                                          static_cast<std::uint8_t>(40 + (bits >> 56) % 160)};
  const std::array<std::uint8_t, 3> bg = {static_cast<std::uint8_t>(235), static_cast<std::uint8_t>(235),
                                          static_cast<std::uint8_t>(240)};
  // Which cells are filled: three columns from the bits, mirrored to five.
  auto filled = [bits](int col, int row) {
    // Columns 3 and 4 repeat 1 and 0. The cells use bits 0 to 14, clear of the colour bits, which
    // start at 40.
    const int source = col < 3 ? col : kCells - 1 - col;
    return ((bits >> (source * kCells + row)) & 1u) != 0;
  };

  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<size_t>(kSize) * (kSize * 3 + 1));
  for (int y = 0; y < kSize; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < kSize; ++x) {
      const int cx = (x - kMargin) / kCell, cy = (y - kMargin) / kCell;
      // The test on x and y themselves is needed: for x = 5, (5 - 10) / 20 truncates to 0 and
      // would pass as column 0. On the far side x = 110 gives column 5, which is outside.
      const bool inGrid = x >= kMargin && y >= kMargin && cx < kCells && cy < kCells;
      const auto& colour = inGrid && filled(cx, cy) ? fg : bg;
      raw.insert(raw.end(), colour.begin(), colour.end());
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    return {};
  // compressBound gave the worst case; compress2 has put the real length in packedSize.
  packed.resize(packedSize);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutU32(header, kSize);
  PutU32(header, kSize);
  // The explicit length keeps the zero bytes, at which a plain C string would end.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", {});
  return png;
}

}  // namespace iq_server
