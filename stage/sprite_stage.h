// The program's stage: the animation box "动画框" that fills the main window,
// and the two templates that every sprite on it is made from. The window's
// definition gives their ids; the program names them once (app/main_window.h).
#pragma once

#include "gui/unit_ref.h"

namespace stage {

// Which way the live sprite faces, and so which template it is made from.
enum class Facing { Right, Left };

struct StageUnits {
  gui::UnitRef box;          // "动画框"
  gui::UnitRef facingRight;  // "动画物体": mirrors the picture left to right
  gui::UnitRef facingLeft;   // "动画物体1": shows the picture as stored

  gui::UnitRef TemplateFacing(Facing facing) const {
    return facing == Facing::Right ? facingRight : facingLeft;
  }
};

}  // namespace stage
