#pragma once
// ButtonPresser: taps an interface button found by its object's name or path in the open scenes,
// with a finger on the screen over it, as a player would: down on one frame, up on the next.

#include <string_view>

#include "engine/core/scene_object.h"
#include "engine/input/scripted_input_source.h"

namespace autopilot {

class ButtonPresser {
 public:
  explicit ButtonPresser(engine::ScriptedInputSource& input, int fingerId = 0)
      : m_input(input), m_finger(fingerId) {}

  // Puts the finger down on the button's centre; the next Update lifts it, which clicks.
  // Throws std::runtime_error when no active object of that name holds a button.
  void Press(std::string_view nameOrPath);
  // The same for a button already found; throws std::runtime_error when it has no rectangle.
  void Press(const engine::SceneObject& button);
  // Before each frame: lifts a finger that was down for a frame.
  void Update();
  bool Pressing() const { return m_down; }

 private:
  engine::ScriptedInputSource& m_input;
  int m_finger;
  bool m_down = false;
};

}  // namespace autopilot
