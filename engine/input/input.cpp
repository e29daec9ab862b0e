#include "engine/input/input.h"

#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

KeyCode MouseKey(int button) {
  // None is not a valid key, so queries for other buttons read as false instead of hitting a
  // neighbouring key code.
  if (button < 0 || button > 2) return KeyCode::None;
  return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

}  // namespace

InputSystem& Input::System() {
  InputSystem& system = Engine::Get().GetSystem<InputSystem>();
  // Made on first use in the middle of a frame: that frame is read at once.
  system.Sample();
  return system;
}

void Input::SetSource(std::shared_ptr<InputSource> source) {
  // Going through System() here would sample the frame from the old source before the new one is
  // in place.
  Engine::Get().GetSystem<InputSystem>().SetSource(std::move(source));
}

void Input::BindButton(std::string_view name, KeyCode key) {
  // If this frame is already sampled, the binding shows its effect from the next one.
  Engine::Get().GetSystem<InputSystem>().BindButton(name, key);
}

bool Input::GetKey(KeyCode key) {
  return System().Key(key);
}
bool Input::GetKeyDown(KeyCode key) {
  return System().KeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  return System().KeyUp(key);
}
bool Input::GetButton(std::string_view name) {
  return System().Button(name);
}
bool Input::GetButtonDown(std::string_view name) {
  return System().ButtonDown(name);
}
bool Input::GetButtonUp(std::string_view name) {
  return System().ButtonUp(name);
}
Vec3 Input::acceleration() {
  return System().acceleration();
}

Vec3 Input::rawAcceleration() {
  return System().rawAcceleration();
}
int Input::touchCount() {
  // Includes touches that have just ended, so a count of 1 can be a finger already lifted.
  return static_cast<int>(System().touches().size());
}

Touch Input::GetTouch(int index) {
  const auto& touches = System().touches();
  if (index < 0 || static_cast<size_t>(index) >= touches.size()) {
    Log::Error("Touch index " + std::to_string(index) + " is out of range (" +
               std::to_string(touches.size()) + " touches)");
    return Touch{0, Vec2(0.0f), Vec2(0.0f), TouchPhase::Ended};
  }
  // Returned as a copy, so it outlives the list, which the next sample rebuilds.
  return touches[static_cast<size_t>(index)];
}

Vec2 Input::mousePosition() {
  return System().mousePosition();
}
Vec2 Input::mouseScrollDelta() {
  return System().mouseScroll();
}
TiltDevice Input::tiltDevice() {
  return System().tiltDevice();
}
bool Input::GetMouseButton(int button) {
  return System().Key(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
  return System().KeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
  return System().KeyUp(MouseKey(button));
}

}  // namespace engine
