/*
 * Tests WalkPngChunks, which splits a PNG file into its chunks or refuses it. The tests encode a
 * tiny valid file, change some of its bytes and walk the result. They separate two kinds of
 * damage: a broken layout yields no chunks at all, while a wrong CRC is only flagged on its chunk.
 */
#include "cartoon/png_chunks.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/cartoon/png_writer.h"

namespace cartoon {
namespace {

// A 2 x 1 picture as libpng writes it: IHDR, IDAT, IEND.
std::vector<uint8_t> SmallPng() {
  testing::PngImage image;
  image.width = 2;
  image.height = 1;
  image.rows = {1, 2, 3, 4, 5, 6, 7, 8};
  return testing::EncodePng(image);
}

std::vector<std::string> Types(const std::vector<PngChunk>& chunks) {
  std::vector<std::string> types;
  for (const PngChunk& chunk : chunks) types.push_back(chunk.type);
  return types;
}

TEST(PngChunks, WalksEveryChunkWithItsPlaceDataAndCrc) {
  const std::vector<uint8_t> png = SmallPng();
  auto chunks = WalkPngChunks(png);
  ASSERT_TRUE(chunks.has_value());
  EXPECT_EQ(Types(*chunks), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  size_t expectedOffset = 8;  // after the signature
  for (const PngChunk& chunk : *chunks) {
    SCOPED_TRACE(chunk.type);
    EXPECT_EQ(chunk.offset, expectedOffset);
    EXPECT_EQ(BigEndian32(std::span(png).subspan(chunk.offset, 4)), chunk.data.size());
    // The data is a view into the file and not a copy, so the file's bytes must outlive the
    // chunks. It starts 8 bytes in, past the length and the type.
    EXPECT_EQ(chunk.data.data(), png.data() + chunk.offset + 8);
    EXPECT_TRUE(chunk.crcMatches);
    // Length, type and CRC take 4 bytes each and are not counted in the length field.
    expectedOffset += 12 + chunk.data.size();
  }
  EXPECT_EQ(expectedOffset, png.size());
  EXPECT_EQ(BigEndian32(chunks->front().data), 2u) << "IHDR's width";
}

TEST(PngChunks, AChangedByteStillWalksButItsChunkNoLongerMatchesItsCrc) {
  std::vector<uint8_t> png = SmallPng();
  const size_t idat = testing::FindChunk(png, "IDAT");
  // The first data byte, which the CRC covers; the length stays intact, so the walk still finds
  // the next chunk.
  png[idat + 8] ^= 0x01;
  auto chunks = WalkPngChunks(png);
  ASSERT_TRUE(chunks.has_value());
  EXPECT_TRUE((*chunks)[0].crcMatches);
  EXPECT_FALSE((*chunks)[1].crcMatches);
  testing::FixChunkCrc(png, idat);
  EXPECT_TRUE((*WalkPngChunks(png))[1].crcMatches);
}

TEST(PngChunks, RefusesFilesThatDoNotWalkToTheirEnd) {
  struct Case {
    const char* name;
    void (*damage)(std::vector<uint8_t>& png);
  };
  // IEND has no data and so takes 12 bytes. Cutting 12 removes exactly that chunk, while cutting
  // 13 also takes the last CRC byte of IDAT.
  const Case cases[] = {
      {"wrong signature", [](std::vector<uint8_t>& png) { png[0] = 0; }},
      {"cut inside a chunk", [](std::vector<uint8_t>& png) { png.resize(png.size() - 13); }},
      {"no IEND", [](std::vector<uint8_t>& png) { png.resize(png.size() - 12); }},
      {"bytes after IEND", [](std::vector<uint8_t>& png) { png.push_back(0); }},
      {"a length past the end",
       [](std::vector<uint8_t>& png) {
         testing::PutU32BigEndian(png, testing::FindChunk(png, "IDAT"), 0x7FFFFFF0);
       }},
      // On a 32-bit system, 4 + this length wraps round to 3.
      {"a length that wraps round",
       [](std::vector<uint8_t>& png) {
         testing::PutU32BigEndian(png, testing::FindChunk(png, "IDAT"), 0xFFFFFFFF);
       }},
      {"only the signature", [](std::vector<uint8_t>& png) { png.resize(8); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> png = SmallPng();
    c.damage(png);
    EXPECT_FALSE(WalkPngChunks(png).has_value());
  }
}

}  // namespace
}  // namespace cartoon
