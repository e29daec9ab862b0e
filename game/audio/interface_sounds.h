#pragma once
// The sounds of the menus: every button pressed clicks, a button that closes a window or goes
// back sounds its own way, and the menus' one-off sounds (a purchase, a refused purchase, a rank,
// a challenge done) play on the same source, routed to the interface group of the mixer.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/reflect/type_registry.h"

namespace engine {
class Button;
}

class InterfaceSounds : public engine::Component {
  NIMBORA_COMPONENT(InterfaceSounds)
 public:
  std::shared_ptr<engine::AudioClip> clickSound;
  std::shared_ptr<engine::AudioClip> backSound;
  // The handlers, as "Component.Operation", of the buttons that close a window or go back; a
  // button whose first content handler is one of them sounds backSound.
  std::vector<std::string> backOperations;

  // Plays clip once on the enabled instance's source; nothing without one or without a clip.
  static void Play(const std::shared_ptr<engine::AudioClip>& clip);
  static InterfaceSounds* Instance() { return s_Instance; }

  // The sound a click of that button makes.
  const std::shared_ptr<engine::AudioClip>& SoundOf(const engine::Button& button) const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<InterfaceSounds>& t) {
    t.Field("clickSound", &InterfaceSounds::clickSound)
        .Field("backSound", &InterfaceSounds::backSound)
        .Field("backOperations", &InterfaceSounds::backOperations);
  }

 private:
  static InterfaceSounds* s_Instance;
  engine::ListenerId m_ClickObserver = 0;
};
