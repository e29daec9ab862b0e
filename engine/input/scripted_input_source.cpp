#include "engine/input/scripted_input_source.h"

#include <algorithm>

namespace engine {

void ScriptedInputSource::Poll(InputFrame& frame) {
  frame.acceleration = m_state.acceleration;
  frame.keysHeld = m_state.keysHeld;
  frame.keysTapped = m_state.keysTapped;
  frame.buttonsHeld = m_state.buttonsHeld;
  frame.touches = m_state.touches;
  frame.mousePosition = m_state.mousePosition;
  frame.mouseScroll = m_state.mouseScroll;
  frame.tiltDevice = m_state.tiltDevice;
  m_state.keysTapped.clear();
  m_state.mouseScroll = Vec2(0.0f);
}

void ScriptedInputSource::PressKey(KeyCode key) {
  // Kept once, so that a single ReleaseKey matches any number of presses.
  if (std::find(m_state.keysHeld.begin(), m_state.keysHeld.end(), key) == m_state.keysHeld.end())
    m_state.keysHeld.push_back(key);
}

void ScriptedInputSource::ReleaseKey(KeyCode key) {
  std::erase(m_state.keysHeld, key);
}

void ScriptedInputSource::TapKey(KeyCode key) {
  m_state.keysTapped.push_back(key);
}

void ScriptedInputSource::SetButton(std::string_view name, bool held) {
  auto& buttons = m_state.buttonsHeld;
  auto it = std::find(buttons.begin(), buttons.end(), name);
  if (held && it == buttons.end()) buttons.emplace_back(name);
  if (!held && it != buttons.end()) buttons.erase(it);
}

void ScriptedInputSource::TouchDown(int fingerId, const Vec2& position) {
  // Keeps one entry per finger. No poll falls between removal and adding, so a finger already down
  // appears to move, not to lift.
  TouchUp(fingerId);
  m_state.touches.push_back({fingerId, position});
}

void ScriptedInputSource::TouchMove(int fingerId, const Vec2& position) {
  // An id that is not down matches nothing, so the move is ignored.
  for (TouchPoint& t : m_state.touches)
    if (t.fingerId == fingerId) t.position = position;
}

void ScriptedInputSource::TouchUp(int fingerId) {
  std::erase_if(m_state.touches, [fingerId](const TouchPoint& t) { return t.fingerId == fingerId; });
}

}  // namespace engine
