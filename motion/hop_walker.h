// The hop walker: moves the main window across the primary screen in hops,
// and turns back once the window has passed a screen edge. It sees the
// window, the screen, the stage and the pause only through WalkerWorld, so the
// walk itself is plain arithmetic that runs anywhere.
#pragma once

#include <cstdint>

namespace motion {

// The walker's only state. The sprite faces the way the walk goes, so the
// same value also names the template that a new sprite is made from.
enum class HopDirection { Right, Left };

// What the world says after a pause: whether there is still a window to walk.
enum class PauseResult { KeepWalking, StopWalking };

// Everything the walker reads, moves, makes or waits for.
class WalkerWorld {
 public:
  virtual ~WalkerWorld() = default;

  // The primary screen's width in pixels.
  virtual int32_t ScreenWidth() = 0;
  // The window's outer left and top edges in screen pixels. A write moves the
  // window at once and keeps the other edge and the size.
  virtual int32_t ReadLeft() = 0;
  virtual void WriteLeft(int32_t left) = 0;
  virtual int32_t ReadTop() = 0;
  virtual void WriteTop(int32_t top) = 0;
  // Removes the live sprite from the stage.
  virtual void DestroySprite(int32_t id) = 0;
  // Makes a visible sprite at stage position (0, 0) from the template that
  // faces the given way, and returns its id.
  virtual int32_t CreateSprite(HopDirection facing) = 0;
  // Waits, handling events meanwhile. StopWalking once the window is gone or
  // the program has been asked to quit.
  virtual PauseResult Pause(int32_t intervalMs) = 0;
};

// The hop walker: walks the world's window, starting to the right, until a
// pause says StopWalking; it stops right there and touches nothing more.
//
// spriteId is the program's id of the live sprite. The walker does not own
// it: the caller passes the program-wide variable itself, and every turn
// destroys the sprite it names and stores the new one's id there, so that
// the variable always names the sprite that is on the stage.
void HopWalker(WalkerWorld& world, int32_t& spriteId);

}  // namespace motion
