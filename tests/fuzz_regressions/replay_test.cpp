#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "app/main_window_definition.h"
#include "fuzz/fuzz_entries.h"
#include "gui/window_definition.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The committed corpus of the fuzzer and the inputs that once made it fail.
// Both folders are there for every fuzzer; a folder of failures that has
// none yet holds only a note that says so.
std::vector<fs::path> KeptInputs(const std::string& fuzzer) {
  std::vector<fs::path> inputs;
  for (const fs::path& folder : {fs::path(DESKHOP_FUZZ_CORPUS_DIR) / fuzzer,
                                 fs::path(DESKHOP_FUZZ_REGRESSIONS_DIR) / fuzzer}) {
    EXPECT_TRUE(fs::is_directory(folder)) << folder << " is missing";
    if (!fs::is_directory(folder)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().filename() != "README.md")
        inputs.push_back(entry.path());
  }
  return inputs;
}

struct Fuzzer {
  const char* name;
  void (*run)(std::span<const uint8_t>);
};

// Under the sanitizers a fault, and in the entries a broken round trip, ends
// the test binary; getting through every input is the pass.
const Fuzzer kFuzzers[] = {
    {"window_definition", [](std::span<const uint8_t> b) { ReadDefinitionAndBlocks(b); }},
    {"settings_block", [](std::span<const uint8_t> b) { RoundTripSettingsBlock(b); }},
    {"picture", [](std::span<const uint8_t> b) { DecodeAndMakeObjectPictures(b); }},
};

TEST(FuzzRegressions, EveryKeptInputRunsThroughItsFuzzerCleanly) {
  for (const Fuzzer& fuzzer : kFuzzers) {
    std::vector<fs::path> inputs = KeptInputs(fuzzer.name);
    EXPECT_FALSE(inputs.empty()) << "no inputs found for " << fuzzer.name;
    for (const fs::path& input : inputs) {
      SCOPED_TRACE(input.string());
      fuzzer.run(ReadFile(input));
    }
  }
}

// The entries are only worth replaying if they reach the last step on good
// data: the program's own definition and picture must get all the way.
TEST(FuzzRegressions, TheProgramsOwnDefinitionReachesEveryBlock) {
  gui::WindowDefinition definition = app::MainWindowDefinition();
  EXPECT_EQ(ReadDefinitionAndBlocks(gui::SerializeWindowDefinition(definition)), 4);

  const uint8_t kinds[] = {kWindowBlockKind, kTemplateBlockKind, kTemplateBlockKind, kBoxBlockKind};
  ASSERT_EQ(definition.windows.size(), 1u);
  ASSERT_EQ(definition.windows[0].units.size(), std::size(kinds));
  for (size_t i = 0; i < std::size(kinds); ++i) {
    std::vector<uint8_t> input{kinds[i]};
    const std::vector<uint8_t>& block = definition.windows[0].units[i].settings;
    input.insert(input.end(), block.begin(), block.end());
    EXPECT_TRUE(RoundTripSettingsBlock(input)) << i;
  }
}

TEST(FuzzRegressions, TheSpritePictureReachesBothObjectPictures) {
  PictureRun run = DecodeAndMakeObjectPictures(ReadFile(DESKHOP_SPRITE_PICTURE_PATH));
  EXPECT_EQ(run.decoded.width, 660);
  EXPECT_EQ(run.decoded.height, 270);
  EXPECT_EQ(run.programObject.width, 66);
  EXPECT_EQ(run.programObject.height, 27);
  EXPECT_FALSE(run.variedObject.empty());
}

}  // namespace
}  // namespace fuzz
