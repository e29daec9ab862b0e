#include "game/obstacles/on_screen_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace {

bool InView(const engine::Camera& camera, const engine::Vec3& world) {
  const engine::Vec3 p = camera.WorldToViewportPoint(world);
  return p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f;
}

}  // namespace

void OnScreenSound::OnEnable() {
  m_Phase = Phase::Waiting;
}

bool OnScreenSound::OwnsSource(const engine::AudioSource& source) const {
  return source.clip == sound;
}

void OnScreenSound::LateUpdate() {
  if (m_Phase == Phase::Done || !sound) return;
  auto* source = GetComponent<engine::AudioSource>();
  const engine::Camera* camera = engine::Camera::Main();
  if (!source || !camera) return;
  const bool inView = InView(*camera, transform().position());
  if (m_Phase == Phase::Waiting) {
    if (!inView) return;
    if (source->isPlaying() && !OwnsSource(*source)) {
      m_Phase = Phase::Done;  // struck before it was heard: the strike is not cut short
      return;
    }
    source->Stop();
    source->clip = sound;
    source->loop = loop;
    source->Play();
    m_Phase = Phase::Sounding;
    return;
  }
  if (!OwnsSource(*source)) {
    m_Phase = Phase::Done;  // struck: the strike's sound has the source now
  } else if (!inView) {
    if (loop) source->Stop();
    m_Phase = Phase::Done;
  }
}

void OnScreenSound::OnDisable() {
  auto* source = GetComponent<engine::AudioSource>();
  if (source && OwnsSource(*source)) source->Stop();
  m_Phase = Phase::Waiting;
}

NIMBORA_REGISTER_COMPONENT(OnScreenSound, "OnScreenSound", engine::Component)
