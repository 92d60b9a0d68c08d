// A cursor over a block of stored bytes that cannot read past its end.
//
// Every stored format of the program (the window definition, the settings
// blocks of the components) is read through this one reader. Each read either
// succeeds and advances, or fails and leaves the reader in its failed state:
// once a read has failed, every later read fails too, so a parser may run a
// whole row of reads and test ok() once at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gui {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  size_t remaining() const { return ok_ ? bytes_.size() - position_ : 0; }
  bool at_end() const { return remaining() == 0; }

  // A 32-bit little-endian number.
  uint32_t ReadU32();
  int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }

  // The next n bytes, without copying. Empty and failed when fewer remain.
  std::span<const uint8_t> ReadSpan(size_t n);

  // A 32-bit length, then that many bytes. A length of 0 or less is empty.
  std::vector<uint8_t> ReadCountedBytes();
  std::string ReadCountedText();

  // Bytes up to a zero byte, which is consumed and not returned.
  std::string ReadZeroTerminatedText();

  // Everything that remains.
  std::span<const uint8_t> ReadRest();

 private:
  std::span<const uint8_t> ReadCounted();
  void Fail() { ok_ = false; }

  std::span<const uint8_t> bytes_;
  size_t position_ = 0;
  bool ok_ = true;
};

// The writing half, for building stored blocks in the same forms.
class ByteWriter {
 public:
  void WriteU32(uint32_t value);
  void WriteI32(int32_t value) { WriteU32(static_cast<uint32_t>(value)); }
  void WriteBytes(std::span<const uint8_t> bytes);
  void WriteCountedBytes(std::span<const uint8_t> bytes);
  void WriteCountedText(const std::string& text);
  void WriteZeroTerminatedText(const std::string& text);

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace gui
