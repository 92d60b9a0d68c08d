/*
 * Carries the sprite picture from a command-line path to file bytes, and from those bytes to a
 * template that holds both the encoded picture and its decoded form.
 */
#include "bench/native/sprite_fixture.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "cartoon/picture_decoder.h"

namespace bench {
namespace {

constexpr char kSpriteArgument[] = "--sprite=";
constexpr int32_t kStoredZoom = 100;

}  // namespace

std::string TakeSpritePictureArgument(int& argc, char** argv) {
  std::string path = DESKHOP_SPRITE_PICTURE_FILE;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    // The length leaves out the terminating null, so this is a prefix match; when the argument is
    // repeated, the last one wins.
    if (std::strncmp(argv[i], kSpriteArgument, sizeof kSpriteArgument - 1) == 0)
      path = argv[i] + sizeof kSpriteArgument - 1;
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  // Keeps argv null-terminated at its new, possibly shorter length.
  argv[argc] = nullptr;
  return path;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // Without the extra parentheses this would declare a function.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  // These iterators bypass the stream's state flags, so a failed open is what shows here.
  if (!file.good() && !file.eof()) bytes.clear();
  // An empty file is reported too.
  if (bytes.empty()) std::fprintf(stderr, "cannot read %s\n", path.c_str());
  return bytes;
}

cartoon::TemplateSettings SpriteTemplateSettings(cartoon::TurnType turn) {
  cartoon::TemplateSettings settings;
  settings.zoom = kStoredZoom;
  settings.turnType = static_cast<int32_t>(turn);
  return settings;
}

cartoon::Template SpriteTemplate(std::span<const uint8_t> pictureBytes, cartoon::TurnType turn) {
  cartoon::TemplateSettings settings = SpriteTemplateSettings(turn);
  settings.picture.assign(pictureBytes.begin(), pictureBytes.end());
  // Decoding reads the caller's bytes, not the moved settings, so argument evaluation order
  // doesn't matter.
  return cartoon::Template(std::move(settings), cartoon::DecodePicture(pictureBytes));
}

}  // namespace bench
