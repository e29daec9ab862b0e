/*
 * Turns a button into a touch at the centre of its screen rectangle, held until the next Update
 * lifts it. The name overload checks that the object exists and holds a button; the object
 * overload checks only the rectangle, and throws before any touch is made.
 */
#include "app/autopilot/button_presser.h"

#include <stdexcept>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"

namespace autopilot {

void ButtonPresser::Press(std::string_view nameOrPath) {
  // Copied because a string_view cannot be joined to the messages below with +.
  const std::string name(nameOrPath);
  engine::SceneObject* object = engine::SceneObject::Find(nameOrPath);
  if (!object) throw std::runtime_error("No active object \"" + name + "\" in the open scenes to press");
  if (!object->GetComponent<engine::Button>())
    throw std::runtime_error("Object \"" + name + "\" holds no button");
  Press(*object);
}

void ButtonPresser::Press(const engine::SceneObject& button) {
  const engine::UiRect* rect = button.GetComponent<engine::UiRect>();
  if (!rect) throw std::runtime_error("Button \"" + button.name() + "\" has no rectangle on the screen");
  m_input.TouchDown(m_finger, rect->ScreenRectangle().center());
  m_down = true;
}

void ButtonPresser::Update() {
  if (!m_down) return;
  m_input.TouchUp(m_finger);
  m_down = false;
}

}  // namespace autopilot
