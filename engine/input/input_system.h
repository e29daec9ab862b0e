#pragma once
// InputSystem: the engine system that polls the input source at the start of every frame and
// keeps what the frame reads: keys and named buttons held, gone down and gone up, touches with
// their phases, the mouse and the device acceleration. Down and up last exactly one frame.

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_source.h"
#include "engine/input/tilt_shaping.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f};       // screen pixels from the lower left
  Vec2 deltaPosition{0.0f};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class InputSystem : public EngineSystem {
 public:
  InputSystem();

  void BeforeFrame() override { Sample(); }
  // Polls the source once per engine frame; later calls in the same frame do nothing.
  void Sample();

  void SetSource(std::shared_ptr<InputSource> source) { m_source = std::move(source); }
  const std::shared_ptr<InputSource>& source() const { return m_source; }
  // A named button follows each key bound to it as well as the source's own report of the name.
  void BindButton(std::string_view name, KeyCode key);

  bool Key(KeyCode key) const { return IsValidKey(key) && m_held[Index(key)]; }
  bool KeyDown(KeyCode key) const { return IsValidKey(key) && m_down[Index(key)]; }
  bool KeyUp(KeyCode key) const { return IsValidKey(key) && m_up[Index(key)]; }
  bool Button(std::string_view name) const;
  bool ButtonDown(std::string_view name) const;
  bool ButtonUp(std::string_view name) const;

  // The acceleration as the game reads it: the source's, shaped by the player's tilt settings.
  const Vec3& acceleration() const { return m_acceleration; }
  // The acceleration as the device reported it, for calibrating a rest attitude.
  const Vec3& rawAcceleration() const { return m_frame.acceleration; }
  // Applies from the next poll on; the default shaping leaves the acceleration as it is.
  void SetTiltShaping(const TiltShaping& shaping) { m_shaping = shaping; }
  const TiltShaping& tiltShaping() const { return m_shaping; }
  const Vec2& mousePosition() const { return m_frame.mousePosition; }
  const Vec2& mouseScroll() const { return m_frame.mouseScroll; }
  TiltDevice tiltDevice() const { return m_frame.tiltDevice; }
  const std::vector<Touch>& touches() const { return m_touches; }

 private:
  struct NamedButton {
    std::string name;
    std::vector<KeyCode> keys;
    bool held = false, down = false, up = false;
  };
  static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
  const NamedButton* FindButton(std::string_view name) const;
  NamedButton& ButtonEntry(std::string_view name);
  void UpdateKeys();
  void UpdateButtons();
  void UpdateTouches();

  std::shared_ptr<InputSource> m_source;
  InputFrame m_frame;
  TiltShaping m_shaping;
  Vec3 m_acceleration{0.0f, 0.0f, -1.0f};
  std::bitset<kKeyCodeCount> m_held, m_down, m_up, m_tapped;
  std::vector<NamedButton> m_buttons;
  std::vector<Touch> m_touches;
  std::vector<Touch> m_previousTouches;
  // Kept between frames for their capacity: (finger, index in m_previousTouches), and finger ids.
  std::vector<std::pair<int, size_t>> m_fingersBefore;
  std::vector<int> m_fingersNow;
  int64_t m_sampledFrame = -1;
};

}  // namespace engine
