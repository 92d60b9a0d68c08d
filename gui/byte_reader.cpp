/*
 * Reads and writes little-endian numbers, counted blocks and zero-terminated texts. Reads go
 * through ReadSpan, which checks the bounds and moves the position, except the zero-terminated
 * one, which does both itself. The writer appends to one growing vector, putting a count ahead of
 * the bytes it counts.
 */
#include "gui/byte_reader.h"

#include <cstring>

namespace gui {

uint32_t ByteReader::ReadU32() {
  std::span<const uint8_t> b = ReadSpan(4);
  if (b.size() != 4) return 0;
  return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
         static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
}

std::span<const uint8_t> ByteReader::ReadSpan(size_t n) {
  // position_ never passes the size, so this subtraction cannot wrap, whereas position_ + n could
  // for a huge n.
  if (!ok_ || n > bytes_.size() - position_) {
    Fail();
    return {};
  }
  std::span<const uint8_t> out = bytes_.subspan(position_, n);
  position_ += n;
  return out;
}

std::span<const uint8_t> ByteReader::ReadCounted() {
  int32_t length = ReadI32();
  // A negative length, such as FF FF FF FF read as -1, gives an empty span without failing the
  // reader; only the four length bytes are consumed.
  if (!ok_ || length <= 0) return {};
  return ReadSpan(static_cast<size_t>(length));
}

std::vector<uint8_t> ByteReader::ReadCountedBytes() {
  std::span<const uint8_t> b = ReadCounted();
  return {b.begin(), b.end()};
}

std::string ByteReader::ReadCountedText() {
  std::span<const uint8_t> b = ReadCounted();
  return {b.begin(), b.end()};
}

std::string ByteReader::ReadZeroTerminatedText() {
  if (!ok_) return {};
  const uint8_t* start = bytes_.data() + position_;
  size_t left = bytes_.size() - position_;
  const void* zero = left ? std::memchr(start, 0, left) : nullptr;
  if (!zero) {
    Fail();
    return {};
  }
  size_t length = static_cast<const uint8_t*>(zero) - start;
  std::string text(reinterpret_cast<const char*>(start), length);
  // Steps over the zero as well: "ab" moves the position by 3.
  position_ += length + 1;
  return text;
}

std::span<const uint8_t> ByteReader::ReadRest() { return ReadSpan(remaining()); }

void ByteWriter::WriteU32(uint32_t value) {
  // Lowest byte first: 0x01020304 is appended as 04 03 02 01.
  for (int shift = 0; shift < 32; shift += 8)
    bytes_.push_back(static_cast<uint8_t>(value >> shift));
}

void ByteWriter::WriteBytes(std::span<const uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void ByteWriter::WriteCountedBytes(std::span<const uint8_t> bytes) {
  WriteU32(static_cast<uint32_t>(bytes.size()));
  WriteBytes(bytes);
}

void ByteWriter::WriteCountedText(const std::string& text) {
  WriteCountedBytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

void ByteWriter::WriteZeroTerminatedText(const std::string& text) {
  WriteBytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  bytes_.push_back(0);
}

}  // namespace gui
