// The facts of MainWindow that its stored definition and the code that reaches
// it share: the definition's ids of the window and its units, references to
// them, the colour that the window shows as see-through, and the numbers of
// the program's event handlers.
#pragma once

#include <cstdint>

#include "gui/unit_ref.h"
#include "stage/sprite_stage.h"

namespace app {

inline constexpr uint32_t kMainWindowId = 0x00010001;
inline constexpr uint32_t kLeftTemplateId = 0x00010002;   // "动画物体1": faces left
inline constexpr uint32_t kRightTemplateId = 0x00010003;  // "动画物体": mirrored, faces right
inline constexpr uint32_t kStageId = 0x00010004;          // "动画框"

inline constexpr gui::UnitRef kMainWindow{kMainWindowId, kMainWindowId};
inline constexpr gui::UnitRef kLeftTemplate{kMainWindowId, kLeftTemplateId};
inline constexpr gui::UnitRef kRightTemplate{kMainWindowId, kRightTemplateId};
inline constexpr gui::UnitRef kStage{kMainWindowId, kStageId};

// The stage and its templates, as the stage's own code takes them.
inline constexpr stage::StageUnits kSpriteStage{kStage, kRightTemplate, kLeftTemplate};

// The size of the main window, in pixels; the stage and the sprite stand at
// its top-left corner. The start-up puts it at the start of the walk.
inline constexpr int32_t kMainWindowWidth = 275;
inline constexpr int32_t kMainWindowHeight = 134;
inline constexpr int32_t kStartLeft = 0;
inline constexpr int32_t kStartTop = 90;

// The background colour of the window and of the stage, and the colour key
// that makes it see-through: red 0, green 96, blue 192 (a COLORREF).
inline constexpr uint32_t kColourKey = 0x00C06000;

enum HandlerNumber : int32_t {
  kStartupSequenceHandler = 1,
  kMouseOverReactionHandler = 2,
};

}  // namespace app
