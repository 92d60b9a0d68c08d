// What the benchmarks measure on: the program's own sprite picture, its two
// templates as start-up leaves them, and the stage the sprite lives on.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "cartoon/box_model.h"
#include "cartoon/template_settings.h"

namespace bench {

// The stage's stored background colour (a COLORREF) and its whole area.
inline constexpr uint32_t kStageBackground = app::kColourKey;
inline constexpr cartoon::Rect kWholeStage{0, 0, 272, 136};

// The picture file named by a "--sprite=PATH" argument, which is taken out of
// the arguments; the one the program embeds when there is none.
std::string TakeSpritePictureArgument(int& argc, char** argv);

// The file's bytes; empty, with a message on stderr, when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::string& path);

// A template's settings as stored in the program: zoom 100 and the given
// mirroring (LeftRight for the template whose sprites face right).
cartoon::TemplateSettings SpriteTemplateSettings(cartoon::TurnType turn);

// A template after start-up has written the picture into it: the settings
// and the picture its sprites start from, made from the decoded one.
cartoon::Template SpriteTemplate(std::span<const uint8_t> pictureBytes, cartoon::TurnType turn);

}  // namespace bench
