/*
 * Builds the icon in one forward pass over a growing buffer: directory, entry, bitmap header,
 * colour rows, mask. Nothing is patched afterwards, so all sizes are worked out before the first
 * byte is written, and the order of the calls is the file format.
 */
#include "tools/asset_generator/ico_writer.h"

#include <cstddef>
#include <utility>

namespace asset_generator {
namespace {

constexpr uint32_t kIconDirectorySize = 6;
constexpr uint32_t kDirectoryEntrySize = 16;
constexpr uint32_t kBitmapInfoHeaderSize = 40;

class LittleEndianWriter {
 public:
  // Keeps the low 8 bits; U16 and U32 shift the higher ones down, so the host's byte order plays
  // no part.
  void U8(uint32_t value) { bytes_.push_back(static_cast<uint8_t>(value)); }
  void U16(uint32_t value) {
    U8(value);
    U8(value >> 8);
  }
  void U32(uint32_t value) {
    U16(value);
    U16(value >> 16);
  }
  void Zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace

std::vector<uint8_t> EncodeIco(const RgbaImage& image) {
  // Checked while the sizes are still signed; it also keeps the pixel loop inside rgba.
  if (image.width < 1 || image.width > 256 || image.height < 1 || image.height > 256 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    return {};
  const uint32_t width = image.width;
  const uint32_t height = image.height;
  const uint32_t colourBytes = width * height * 4;
  // Each mask row is padded to whole 32-bit words.
  const uint32_t maskRowBytes = (width + 31) / 32 * 4;
  // For 128 x 128: 65,536 colour bytes plus 128 mask rows of 16 bytes make 67,584.
  const uint32_t imageBytes = colourBytes + maskRowBytes * height;
  const uint32_t dibBytes = kBitmapInfoHeaderSize + imageBytes;

  LittleEndianWriter out;
  // ICONDIR: reserved, type 1 (icon), one image.
  out.U16(0);
  out.U16(1);
  out.U16(1);
  // ICONDIRENTRY: a size of 256 is written as 0; no palette; 1 plane, 32 bits.
  out.U8(width & 0xFF);
  out.U8(height & 0xFF);
  out.U8(0);
  out.U8(0);
  out.U16(1);
  out.U16(32);
  out.U32(dibBytes);
  out.U32(kIconDirectorySize + kDirectoryEntrySize);
  // BITMAPINFOHEADER: the height covers the colour image and the mask.
  out.U32(kBitmapInfoHeaderSize);
  out.U32(width);
  out.U32(height * 2);
  out.U16(1);
  out.U16(32);
  out.U32(0);  // BI_RGB
  out.U32(imageBytes);
  out.U32(0);
  out.U32(0);
  out.U32(0);
  out.U32(0);
  // The test comes before the decrement, so the unsigned row goes from height - 1 to 0 and stops.
  for (uint32_t row = height; row-- > 0;) {
    const uint8_t* pixel = image.rgba.data() + static_cast<size_t>(row) * width * 4;
    for (uint32_t x = 0; x < width; ++x, pixel += 4) {
      out.U8(pixel[2]);
      out.U8(pixel[1]);
      out.U8(pixel[0]);
      out.U8(pixel[3]);
    }
  }
  out.Zeros(static_cast<size_t>(maskRowBytes) * height);
  return out.Take();
}

}  // namespace asset_generator
