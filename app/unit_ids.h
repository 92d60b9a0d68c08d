// The definition's ids of the program's window and its units, and the numbers
// of the program's event handlers. The stored definition and the code that
// reaches the units share these.
#pragma once

#include <cstdint>

#include "gui/setting_value.h"

namespace app {

inline constexpr uint32_t kMainWindowId = 0x00010001;
inline constexpr uint32_t kLeftTemplateId = 0x00010002;   // "动画物体1": faces left
inline constexpr uint32_t kRightTemplateId = 0x00010003;  // "动画物体": mirrored, faces right
inline constexpr uint32_t kStageId = 0x00010004;          // "动画框"

enum HandlerNumber : int32_t {
  kStartupSequenceHandler = 1,
  kMouseOverReactionHandler = 2,
};

}  // namespace app
