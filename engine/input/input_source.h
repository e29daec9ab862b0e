#pragma once
// InputSource: where the input of a frame comes from. The engine polls it once at the start of
// every frame; the desktop front end reads the devices, the headless runner and the tests script it.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace engine {

// The kind of device the player steers with. Only the front end knows which it is; the game
// reads it to speak of the right controls, and only an accelerometer or a gamepad's stick leans by
// itself, so only they have a rest attitude to calibrate.
enum class TiltDevice { Accelerometer, Keys, Mouse, Gamepad };

// Whether the device has an attitude of its own that the player may hold as level.
constexpr bool HasRestAttitude(TiltDevice device) {
  return device == TiltDevice::Accelerometer || device == TiltDevice::Gamepad;
}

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
  // Mouse wheel turned since the previous poll, in notches: y away from the player, x to the right.
  Vec2 mouseScroll{0.0f};
  // The device the player steers with now, or last did; the acceleration comes from it.
  TiltDevice tiltDevice = TiltDevice::Accelerometer;

  void Clear() {
    acceleration = Vec3(0.0f, 0.0f, -1.0f);
    keysHeld.clear();
    keysTapped.clear();
    buttonsHeld.clear();
    touches.clear();
    mousePosition = Vec2(0.0f);
    mouseScroll = Vec2(0.0f);
    tiltDevice = TiltDevice::Accelerometer;
  }
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Fills the frame, which arrives cleared, with the devices' current state.
  virtual void Poll(InputFrame& frame) = 0;
};

}  // namespace engine
