// The program's stage under Wine: MainWindow loaded from the program's own
// definition, its templates given a picture, and the live sprite made from
// the template that faces the walk's way, then replaced.
#include "stage/sprite_stage_win.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <vector>

#include "app/main_window.h"
#include "app/main_window_definition.h"
#include "cartoon/cartoon_box_win.h"
#include "cartoon/cartoon_library_win.h"
#include "gui/component_win.h"
#include "gui/host_system_win.h"
#include "gui/runtime_win.h"
#include "gui/unit_settings_win.h"
#include "gui/window_loader_win.h"
#include "tests/cartoon/png_writer.h"

namespace stage {
namespace {

// 20 x 10: its left half opaque, its right half clear. At a tenth of its
// size a sprite is 2 x 1, pixel x taken from column 10x of the picture as
// the template mirrors it or not.
std::vector<uint8_t> HalfOpaquePicture() {
  cartoon::testing::PngImage image;
  image.width = 20;
  image.height = 10;
  for (uint32_t y = 0; y < image.height; ++y) {
    for (uint32_t x = 0; x < image.width; ++x) {
      const uint8_t alpha = x < 10 ? 255 : 0;
      image.rows.insert(image.rows.end(), {200, 100, 50, alpha});
    }
  }
  return cartoon::testing::EncodePng(image);
}

TEST(SpriteStage, MakesTheLiveSpriteFromTheTemplateThatFacesItsWayAndReplacesIt) {
  ASSERT_TRUE(gui::LoadWindow(app::kMainWindowId, nullptr, gui::LoadMode::Modeless));
  auto* box = dynamic_cast<cartoon::CartoonBox*>(gui::FindComponent(app::kStage));
  ASSERT_NE(box, nullptr);
  const std::vector<uint8_t> picture = HalfOpaquePicture();
  ASSERT_FALSE(picture.empty());
  GiveTemplatesTheirPicture(app::kSpriteStage, picture);

  struct Case {
    Facing facing;
    int32_t id;
    uint8_t leftAlpha, rightAlpha;  // of the sprite's two pixels
  };
  const Case cases[] = {
      {Facing::Right, 1, 0, 255},  // "动画物体" mirrors: the clear half comes left
      {Facing::Left, 2, 255, 0},   // "动画物体1" shows the picture as stored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(CreateSpriteFacing(app::kSpriteStage, c.facing), c.id);
    const cartoon::BoxObject* sprite = box->model().Find(c.id);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->visible);
    EXPECT_EQ(sprite->PixelLeft(), 0);
    EXPECT_EQ(sprite->PixelTop(), 0);
    ASSERT_EQ(sprite->picture.width, 2);
    ASSERT_EQ(sprite->picture.height, 1);
    EXPECT_EQ(sprite->picture.at(0, 0).a, c.leftAlpha);
    EXPECT_EQ(sprite->picture.at(1, 0).a, c.rightAlpha);
  }

  // A turn: the old sprite goes, the new one is the only one on the stage.
  DestroySprite(app::kSpriteStage, 1);
  EXPECT_FALSE(box->model().Contains(1));
  DestroySprite(app::kSpriteStage, 1);  // no longer there: passed over
  ASSERT_EQ(box->model().drawOrder().size(), 1u);
  EXPECT_EQ(box->model().drawOrder()[0].id, 2);
  DestroyWindow(gui::NativeHandle(app::kMainWindow));
}

void NoStartup(gui::EventArgs) {}
void NoReaction(gui::EventArgs) {}

int RunTests() { return RUN_ALL_TESTS(); }

}  // namespace
}  // namespace stage

// A program of the runtime with MainWindow's definition, whose handlers do
// nothing: the test itself plays the start-up's steps.
int main(int argc, char** argv) {
  static const gui::HandlerBinding handlers[] = {
      {app::kStartupSequenceHandler, stage::NoStartup},
      {app::kMouseOverReactionHandler, stage::NoReaction},
  };
  static const std::vector<uint8_t> definition =
      gui::SerializeWindowDefinition(app::MainWindowDefinition());
  gui::ProgramHostSystem().Use(gui::HostSystem::Windows);
  cartoon::RegisterCartoonLibrary();
  ::testing::InitGoogleTest(&argc, argv);
  gui::RunProgram({definition, handlers, stage::RunTests});
}
