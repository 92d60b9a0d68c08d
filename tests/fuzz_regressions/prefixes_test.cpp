#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>
#include <vector>

#include "cartoon/picture_decoder.h"

namespace fuzz {
namespace {

// The lengths shorter than the file whose prefix decodes to anything at all. Every
// prefix past the header allocates the whole picture before the data runs
// out, which makes one prefix cost a few milliseconds under the sanitizers;
// the lengths are shared out over a few threads (more only queue up on the
// system's memory mapping).
std::vector<size_t> PrefixesThatDecode(const std::vector<uint8_t>& bytes) {
  size_t threadCount = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::vector<size_t>> found(threadCount);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < threadCount; ++t)
    threads.emplace_back([&, t] {
      for (size_t length = t; length < bytes.size(); length += threadCount) {
        cartoon::Picture prefix = cartoon::DecodePicture(std::span(bytes.data(), length));
        if (!prefix.empty() || !prefix.pixels.empty()) found[t].push_back(length);
      }
    });
  for (std::thread& thread : threads) thread.join();
  std::vector<size_t> all;
  for (const std::vector<size_t>& lengths : found)
    all.insert(all.end(), lengths.begin(), lengths.end());
  std::sort(all.begin(), all.end());
  return all;
}

// A picture cut short anywhere, inside a chunk, between chunks or just
// before the end of the file, is no picture: it must never decode partly.
// (The definition's prefixes have their test beside the definition.)
TEST(SpritePicturePrefixes, EveryPrefixGivesNoPictureAndTheWholeFileGivesAllOfIt) {
  std::ifstream file(DESKHOP_SPRITE_PICTURE_PATH, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>()};
  ASSERT_FALSE(bytes.empty()) << DESKHOP_SPRITE_PICTURE_PATH;

  EXPECT_EQ(PrefixesThatDecode(bytes), std::vector<size_t>{});
  cartoon::Picture whole = cartoon::DecodePicture(bytes);
  EXPECT_EQ(whole.width, 660);
  EXPECT_EQ(whole.height, 270);
  EXPECT_EQ(whole.pixels.size(), 660u * 270u);
}

}  // namespace
}  // namespace fuzz
