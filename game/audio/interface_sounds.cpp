#include "game/audio/interface_sounds.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"

InterfaceSounds* InterfaceSounds::s_Instance = nullptr;

void InterfaceSounds::Play(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!s_Instance || !clip) return;
  if (auto* source = s_Instance->GetComponent<engine::AudioSource>()) source->PlayOneShot(clip);
}

const std::shared_ptr<engine::AudioClip>& InterfaceSounds::SoundOf(const engine::Button& button) const {
  const auto& handlers = button.onClick.contentListeners();
  if (handlers.empty() || !handlers.front().target) return clickSound;
  const std::string handler = handlers.front().target->GetType().name + "." + handlers.front().operation;
  const bool back = std::find(backOperations.begin(), backOperations.end(), handler) != backOperations.end();
  return back ? backSound : clickSound;
}

void InterfaceSounds::OnEnable() {
  if (s_Instance && s_Instance != this) {
    engine::Log::Warning("A second interface sound player stays silent", &sceneObject());
    return;
  }
  s_Instance = this;
  m_ClickObserver =
      engine::Button::AddClickObserver(this, [this](engine::Button& button) { Play(SoundOf(button)); });
}

void InterfaceSounds::OnDisable() {
  if (s_Instance != this) return;
  engine::Button::RemoveClickObserver(m_ClickObserver);
  m_ClickObserver = 0;
  s_Instance = nullptr;
}

NIMBORA_REGISTER_COMPONENT(InterfaceSounds, "InterfaceSounds", engine::Component)
