// The events of an animation box (CartoonBox).
#pragma once

#include <cstdint>

namespace cartoon {

// The box's events, numbered as the window definition binds them.
enum class BoxEvent : int32_t {
  ObjectLeftButtonDown = 0,   // "物体左键被按下"
  ObjectRightButtonDown = 1,  // "物体右键被按下"
  ObjectLeftButtonUp = 2,     // "物体左键被放开"
  ObjectRightButtonUp = 3,    // "物体右键被放开"
  ObjectDoubleClicked = 4,    // "双击物体"
  PointerEntersObject = 5,    // "进入物体"
  PointerLeavesObject = 6,    // "离开物体"
  PointerMovedOverBox = 7,    // "动画框鼠标位置改变"
  ObjectMoving = 8,           // "物体位置将改变"
  ObjectMoved = 9,            // "物体位置已改变"
  ObjectDestroying = 10,      // "物体将销毁"
  ObjectsCollided = 11,       // "碰撞到物体"
  BorderReached = 12,         // "碰撞到边界"
  BorderPassed = 13,          // "越出边界"
  AutoMoveStopped = 14,       // "自动前进停止"
  AutoTurnStopped = 15,       // "自动旋转停止"
  AnimationFinished = 16,     // "动画播放完毕"
  WatchedKeyPressed = 17,     // "监视键被按下"
};

}  // namespace cartoon
