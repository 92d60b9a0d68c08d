#include "tools/asset_generator/program_assets.h"

#include "app/main_window_definition.h"
#include "tools/asset_generator/ico_writer.h"
#include "tools/asset_generator/pig_drawing.h"
#include "tools/asset_generator/png_writer.h"
#include "tools/asset_generator/sprite_sampling.h"

namespace asset_generator {
namespace {

// The sprite picture's image data comes in four IDAT chunks, as the picture
// that the program was made with did.
constexpr int kSpriteImageDataChunks = 4;
constexpr int kIconSize = 128;
constexpr int kThemeIconImageDataChunks = 1;

}  // namespace

std::vector<uint8_t> BuildSpritePictureFile() {
  RgbaImage picture = DrawSpritePicture();
  MakeShownPixelsSolid(picture);
  return EncodePng(picture, kSpriteImageDataChunks);
}

std::vector<uint8_t> BuildApplicationIconFile() { return EncodeIco(DrawIconPicture(kIconSize)); }

std::vector<uint8_t> BuildThemeIconFile(int size) {
  return EncodePng(DrawIconPicture(size), kThemeIconImageDataChunks);
}

std::vector<uint8_t> BuildMainWindowDefinitionFile() {
  return gui::SerializeWindowDefinition(app::MainWindowDefinition());
}

}  // namespace asset_generator
