#pragma once
// InputSource: where the input of a frame comes from. The engine polls it once at the start of
// every frame; the desktop front end reads the devices, the headless runner and the tests script it.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace engine {

// A finger on the screen, in screen pixels from the lower left.
struct TouchPoint {
  int fingerId = 0;
  Vec2 position{0.0f};
};

// The state of the devices at one poll.
struct InputFrame {
  Vec3 acceleration{0.0f, 0.0f, -1.0f};  // in g; a device lying flat with its screen up
  std::vector<KeyCode> keysHeld;
  // Pressed and released again since the previous poll: the frame sees them go down and up, so
  // a quick tap (a phone's back key often arrives that way) is never lost.
  std::vector<KeyCode> keysTapped;
  std::vector<std::string> buttonsHeld;  // named buttons a device reports itself (a gamepad's "Jump")
  std::vector<TouchPoint> touches;
  Vec2 mousePosition{0.0f};  // screen pixels from the lower left

  void Clear() {
    acceleration = Vec3(0.0f, 0.0f, -1.0f);
    keysHeld.clear();
    keysTapped.clear();
    buttonsHeld.clear();
    touches.clear();
    mousePosition = Vec2(0.0f);
  }
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Fills the frame, which arrives cleared, with the devices' current state.
  virtual void Poll(InputFrame& frame) = 0;
};

}  // namespace engine
