#include "engine/input/input_system.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace engine {

InputSystem::InputSystem() {
  BindButton("Jump", KeyCode::Space);
  BindButton("Submit", KeyCode::Return);
  BindButton("Cancel", KeyCode::Escape);
  BindButton("Fire1", KeyCode::LeftControl);
  // A second key for the same name is added beside the first, so either one works the button.
  BindButton("Fire1", KeyCode::Mouse0);
}

void InputSystem::BindButton(std::string_view name, KeyCode key) {
  NamedButton& button = ButtonEntry(name);
  // A key bound twice is kept once. An invalid key is left out, since UpdateButtons indexes the
  // bitsets without checking, but the named entry still exists.
  if (IsValidKey(key) && std::find(button.keys.begin(), button.keys.end(), key) == button.keys.end())
    button.keys.push_back(key);
}

void InputSystem::Sample() {
  const int64_t frame = Engine::Get().time().frameCount;
  if (frame == m_sampledFrame) return;
  m_sampledFrame = frame;
  m_frame.Clear();
  if (m_source) m_source->Poll(m_frame);
  // Keys and a mouse have no attitude to hold level: a rest taken from a leaning device (or left
  // over from one) must not pull them aside.
  TiltShaping shaping = m_shaping;
  if (!HasRestAttitude(m_frame.tiltDevice)) shaping.rest = TiltShaping{}.rest;
  // Unshaped input passes exactly as it came, so replays recorded without shaping stay exact.
  m_acceleration = shaping.IsIdentity() ? m_frame.acceleration : ShapeTilt(m_frame.acceleration, shaping);
  UpdateKeys();
  UpdateButtons();
  UpdateTouches();
}

void InputSystem::UpdateKeys() {
  const std::bitset<kKeyCodeCount> previous = m_held;
  m_held.reset();
  m_tapped.reset();
  for (KeyCode key : m_frame.keysHeld)
    if (IsValidKey(key)) m_held.set(Index(key));
  for (KeyCode key : m_frame.keysTapped)
    if (IsValidKey(key)) m_tapped.set(Index(key));
  // A tap counts as down even if the key was not held at either poll. A key both tapped and held
  // goes down but not up, because it ends the frame held.
  m_down = (m_held & ~previous) | m_tapped;
  m_up = (previous & ~m_held) | (m_tapped & ~m_held);
}

void InputSystem::UpdateButtons() {
  // Adds entries for reported names that nobody bound. This comes before the loop below, which
  // must not see m_buttons grow while it holds references into it.
  for (const std::string& name : m_frame.buttonsHeld) ButtonEntry(name);
  for (NamedButton& button : m_buttons) {
    // The edges belong to the button as a whole: pressing Mouse0 while LeftControl already holds
    // Fire1 gives no second down.
    const bool wasHeld = button.held;
    bool tapped = false;
    button.held = std::find(m_frame.buttonsHeld.begin(), m_frame.buttonsHeld.end(), button.name) !=
                  m_frame.buttonsHeld.end();
    for (KeyCode key : button.keys) {
      button.held = button.held || m_held[Index(key)];
      tapped = tapped || m_tapped[Index(key)];
    }
    button.down = (button.held && !wasHeld) || tapped;
    button.up = (!button.held && wasHeld) || (tapped && !button.held);
  }
}

void InputSystem::UpdateTouches() {
  m_previousTouches.swap(m_touches);
  m_touches.clear();
  // The fingers of both frames sorted by id, so that each is matched by a search in the other
  // rather than a walk through all of it: many fingers cost n log n, not n squared.
  m_fingersBefore.clear();
  for (size_t i = 0; i < m_previousTouches.size(); ++i)
    if (m_previousTouches[i].phase != TouchPhase::Ended)
      m_fingersBefore.emplace_back(m_previousTouches[i].fingerId, i);
  std::sort(m_fingersBefore.begin(), m_fingersBefore.end());
  m_fingersNow.clear();
  for (const TouchPoint& point : m_frame.touches) m_fingersNow.push_back(point.fingerId);
  std::sort(m_fingersNow.begin(), m_fingersNow.end());

  for (const TouchPoint& point : m_frame.touches) {
    Touch touch{point.fingerId, point.position, Vec2(0.0f), TouchPhase::Began};
    // A finger listed twice before follows the later of its two touches.
    const auto after = std::upper_bound(m_fingersBefore.begin(), m_fingersBefore.end(),
                                        std::pair{point.fingerId, std::numeric_limits<size_t>::max()});
    if (after != m_fingersBefore.begin() && std::prev(after)->first == point.fingerId) {
      const Touch& before = m_previousTouches[std::prev(after)->second];
      touch.deltaPosition = point.position - before.position;
      touch.phase = touch.deltaPosition == Vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    m_touches.push_back(touch);
  }
  // A lifted finger is reported once more, as ended, where it was last seen.
  for (const Touch& before : m_previousTouches) {
    if (before.phase == TouchPhase::Ended) continue;
    if (!std::binary_search(m_fingersNow.begin(), m_fingersNow.end(), before.fingerId))
      m_touches.push_back({before.fingerId, before.position, Vec2(0.0f), TouchPhase::Ended});
  }
}

const InputSystem::NamedButton* InputSystem::FindButton(std::string_view name) const {
  for (const NamedButton& button : m_buttons)
    if (button.name == name) return &button;
  return nullptr;
}

InputSystem::NamedButton& InputSystem::ButtonEntry(std::string_view name) {
  for (NamedButton& button : m_buttons)
    if (button.name == name) return button;
  // Growing the vector can move the entries, so references and pointers from earlier lookups must
  // not be kept across this call.
  m_buttons.push_back({std::string(name), {}});
  return m_buttons.back();
}

bool InputSystem::Button(std::string_view name) const {
  const NamedButton* b = FindButton(name);
  return b && b->held;
}

bool InputSystem::ButtonDown(std::string_view name) const {
  const NamedButton* b = FindButton(name);
  return b && b->down;
}

bool InputSystem::ButtonUp(std::string_view name) const {
  const NamedButton* b = FindButton(name);
  return b && b->up;
}

}  // namespace engine
