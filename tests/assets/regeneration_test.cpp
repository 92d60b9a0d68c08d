// The files in assets/ are the generator's output: a change to the drawing or
// to a writer that is not followed by regenerating and committing them fails
// here.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

#include "tests/assets/asset_file.h"

namespace asset_tests {
namespace {

// Runs the asset generator through the shell, once per subcommand, and compares each file it
// writes with the committed one. Each test works in a temporary directory of its own, made before
// it and removed with its contents afterwards. The second test looks only at the exit status that
// bad argument lists give.
class Regeneration : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/deskhop-assets-XXXXXX";
    // mkdtemp writes the final name over the six X's, so the pattern must be a writable array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
  }
  void TearDown() override {
    // Still empty if mkdtemp failed, because the assertion leaves SetUp before the assignment.
    if (!directory_.empty()) std::filesystem::remove_all(directory_);
  }

  std::filesystem::path directory_;
};

TEST_F(Regeneration, GeneratorReproducesTheCommittedFilesByteForByte) {
  struct Case {
    const char* subcommand;
    const char* fileName;
    const char* committedPath;
  };
  const Case cases[] = {
      {"sprite", "sprite.png", DESKHOP_SPRITE_PICTURE_PATH},
      {"icon", "deskhop.ico", DESKHOP_APPLICATION_ICON_PATH},
      {"definition", "main_window.bin", DESKHOP_MAIN_WINDOW_DEFINITION_PATH},
      {"icon-16", "deskhop-16.png", DESKHOP_THEME_ICONS_PATH "/deskhop-16.png"},
      {"icon-24", "deskhop-24.png", DESKHOP_THEME_ICONS_PATH "/deskhop-24.png"},
      {"icon-32", "deskhop-32.png", DESKHOP_THEME_ICONS_PATH "/deskhop-32.png"},
      {"icon-48", "deskhop-48.png", DESKHOP_THEME_ICONS_PATH "/deskhop-48.png"},
      {"icon-64", "deskhop-64.png", DESKHOP_THEME_ICONS_PATH "/deskhop-64.png"},
      {"icon-128", "deskhop-128.png", DESKHOP_THEME_ICONS_PATH "/deskhop-128.png"},
      {"icon-256", "deskhop-256.png", DESKHOP_THEME_ICONS_PATH "/deskhop-256.png"},
  };
  for (const Case& c : cases) {
    std::filesystem::path output = directory_ / c.fileName;
    std::string command = std::string("'") + DESKHOP_ASSET_GENERATOR + "' " + c.subcommand + " '" +
                          output.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<uint8_t> committed = ReadAssetFile(c.committedPath);
    std::vector<uint8_t> made = ReadAssetFile(output.c_str());
    // An unreadable file also reads as empty, so without this check two failed reads would compare
    // as equal.
    ASSERT_FALSE(committed.empty()) << c.committedPath;
    EXPECT_EQ(made.size(), committed.size()) << c.fileName;
    EXPECT_TRUE(made == committed) << c.fileName << " differs: run asset_generator " << c.subcommand
                                   << " and commit its output";
  }
}

TEST_F(Regeneration, UnknownSubcommandOrMissingOutputIsAUsageError) {
  // In turn: nothing at all, no output, unknown subcommand, one argument too many, unknown icon
  // size, no output.
  const char* argumentLists[] = {
      "", "sprite", "portrait out.png", "sprite a.png b.png", "icon-17 a.png", "icon-16"};
  for (const char* arguments : argumentLists) {
    std::string command =
        std::string("'") + DESKHOP_ASSET_GENERATOR + "' " + arguments + " 2>/dev/null";
    int status = std::system(command.c_str());
    // std::system gives a wait status, not the exit code: on Linux exit code 2 arrives as 512. A
    // shell that cannot find the generator exits with 127 and fails here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << arguments;
  }
}

}  // namespace
}  // namespace asset_tests
