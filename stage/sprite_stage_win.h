// Setting the stage up and keeping its one live sprite: the templates'
// picture at start-up, and the sprite made, and replaced at every turn, from
// the template that faces the walk's way.
#pragma once

#include <cstdint>
#include <span>

#include "stage/sprite_stage.h"

namespace stage {

// Writes the sprite picture into both templates, which decode it at once and
// keep it for every sprite made from them later.
void GiveTemplatesTheirPicture(const StageUnits& units, std::span<const uint8_t> picture);

// Makes a visible sprite at the box's top-left corner from the template that
// faces that way, and returns its id.
int32_t CreateSpriteFacing(const StageUnits& units, Facing facing);

// Removes the sprite with that id from the box; an id that names no live
// sprite is passed over.
void DestroySprite(const StageUnits& units, int32_t id);

}  // namespace stage
