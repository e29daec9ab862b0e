#pragma once
// Input: what the game reads of the player's devices this frame. It reads the current engine's
// input system, which polls its source at the start of every frame (see input_system.h).

#include <memory>
#include <string_view>

#include "engine/input/input_system.h"

namespace engine {

class Input {
 public:
  static void SetSource(std::shared_ptr<InputSource> source);
  static void BindButton(std::string_view name, KeyCode key);

  // Held now; went down this frame; went up this frame. Escape is the back key.
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Named buttons ("Jump" is Space unless the source reports it itself).
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);

  // The device's acceleration in g (x to the right of the screen, y up, z out of it).
  // Shaped by the tilt settings of the input system (see tilt_shaping.h).
  static Vec3 acceleration();
  // As the device reported it.
  static Vec3 rawAcceleration();

  static int touchCount();
  // Touches in the order the source reports them; a lifted finger appears once more as ended.
  // An index out of range logs an error and reads as an ended touch at the origin.
  static Touch GetTouch(int index);

  static Vec2 mousePosition();
  // The wheel turned this frame, in notches: y away from the player, x to the right.
  static Vec2 mouseScrollDelta();
  // The device the player steers with (see TiltDevice).
  static TiltDevice tiltDevice();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

 private:
  static InputSystem& System();
};

}  // namespace engine
