/*
 * Pins down the byte layout of the committed icon file: the icon directory with its one entry,
 * then the bitmap behind it. The fixture loads the file anew for each test and stops a test whose
 * file came back empty. Each test then walks the bytes from the front with a reader of its own, so
 * the order of the reads is the layout, and a read added or dropped shifts the fields after it.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "gui/byte_reader.h"
#include "tests/assets/asset_file.h"

namespace asset_tests {
namespace {

// Little-endian: the bytes 0x20 0x00 give 32. A short read gives 0, which some fields expect, so
// the tests check reader.ok() too.
uint32_t ReadU16(gui::ByteReader& reader) {
  std::span<const uint8_t> bytes = reader.ReadSpan(2);
  return bytes.size() == 2 ? bytes[0] | bytes[1] << 8 : 0;
}

uint32_t ReadU8(gui::ByteReader& reader) {
  std::span<const uint8_t> bytes = reader.ReadSpan(1);
  return bytes.empty() ? 0 : bytes[0];
}

class ApplicationIcon : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(file_.empty()) << DESKHOP_APPLICATION_ICON_PATH; }

  const std::vector<uint8_t> file_ = ReadAssetFile(DESKHOP_APPLICATION_ICON_PATH);
};

TEST_F(ApplicationIcon, HoldsOneEntryOf128By128At32BitsThatFillsTheFile) {
  gui::ByteReader reader(file_);
  EXPECT_EQ(ReadU16(reader), 0u) << "reserved";
  EXPECT_EQ(ReadU16(reader), 1u) << "type: icon";
  EXPECT_EQ(ReadU16(reader), 1u) << "image count";
  EXPECT_EQ(ReadU8(reader), 128u) << "width";
  EXPECT_EQ(ReadU8(reader), 128u) << "height";
  EXPECT_EQ(ReadU8(reader), 0u) << "palette colours";
  EXPECT_EQ(ReadU8(reader), 0u) << "reserved";
  EXPECT_EQ(ReadU16(reader), 1u) << "planes";
  EXPECT_EQ(ReadU16(reader), 32u) << "bits per pixel";
  uint32_t imageBytes = reader.ReadU32();
  uint32_t imageOffset = reader.ReadU32();
  ASSERT_TRUE(reader.ok());
  EXPECT_EQ(imageOffset, 22u);
  EXPECT_EQ(imageOffset + static_cast<size_t>(imageBytes), file_.size());
}

TEST_F(ApplicationIcon, ImageIsAnOpaque32BitBitmapWithItsMask) {
  gui::ByteReader reader(file_);
  reader.ReadSpan(22);
  EXPECT_EQ(reader.ReadU32(), 40u) << "BITMAPINFOHEADER";
  EXPECT_EQ(reader.ReadI32(), 128) << "width";
  EXPECT_EQ(reader.ReadI32(), 256) << "height of colour image and mask together";
  EXPECT_EQ(ReadU16(reader), 1u) << "planes";
  EXPECT_EQ(ReadU16(reader), 32u) << "bits per pixel";
  EXPECT_EQ(reader.ReadU32(), 0u) << "compression: none";
  // The fields read so far take 20 of the header's 40 bytes.
  reader.ReadSpan(20);
  std::span<const uint8_t> colours = reader.ReadSpan(128 * 128 * 4);
  // One bit per pixel: 16 bytes a row, already a multiple of four, so the rows carry no padding.
  std::span<const uint8_t> mask = reader.ReadSpan(128 * 128 / 8);
  ASSERT_TRUE(reader.ok());
  EXPECT_TRUE(reader.at_end());
  int notOpaque = 0;
  for (size_t i = 3; i < colours.size(); i += 4) notOpaque += colours[i] != 255;
  EXPECT_EQ(notOpaque, 0);
  EXPECT_TRUE(std::ranges::all_of(mask, [](uint8_t bits) { return bits == 0; }))
      << "an opaque image masks nothing out";
}

}  // namespace
}  // namespace asset_tests
