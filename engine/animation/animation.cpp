/*
 * Plays one clip by moving a clock forward, posing the object and then sending the events passed
 * on the way. Both Play overloads share one start path, and Advance carries on from there until a
 * clip that does not loop runs out. An event handler may stop, replace or destroy the player, so
 * after each event both paths check that it still plays the same clip.
 */
#include "engine/animation/animation.h"

#include "engine/animation/animation_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view clipName) const {
  // The default clip wins over one of the same name in the list.
  if (clip && clip->name == clipName) return clip;
  for (const auto& c : clips)
    if (c && c->name == clipName) return c;
  return nullptr;
}

bool Animation::Play() {
  if (!clip) return false;
  m_playing = clip;
  m_time = 0.0;
  m_playing->SampleAnimation(sceneObject(), 0.0f);
  Ref<Animation> self(this);
  // Keeps the clip alive while its own events run, since a handler may reset m_playing.
  const std::shared_ptr<AnimationClip> keep = m_playing;
  keep->EventsBetween(0.0, 0.0, true, [&](const AnimationEvent& e) {
    return keep->SendEvent(sceneObject(), e) && self && m_playing == keep;
  });
  return true;
}

bool Animation::Play(std::string_view clipName) {
  std::shared_ptr<AnimationClip> found = GetClip(clipName);
  if (!found) return false;
  std::shared_ptr<AnimationClip> previous = clip;
  // Play() starts whatever clip holds, so the default is swapped for the call and put back
  // afterwards.
  clip = found;
  const bool played = Play();
  clip = previous;
  return played;
}

void Animation::Stop() {
  m_playing.reset();
  m_time = 0.0;
}

bool Animation::IsPlaying(std::string_view clipName) const {
  return m_playing && m_playing->name == clipName;
}

void Animation::Advance(float dt) {
  if (!m_playing) return;
  const std::shared_ptr<AnimationClip> keep = m_playing;
  Ref<Animation> self(this);
  const double from = m_time;
  m_time += dt;
  const bool ended = !keep->loop && m_time >= keep->length;
  keep->SampleAnimation(sceneObject(), keep->WrapTime(m_time));
  keep->EventsBetween(from, m_time, false, [&](const AnimationEvent& e) {
    return keep->SendEvent(sceneObject(), e) && self && m_playing == keep;
  });
  // Stopping waits until the events are out, so a handler at the clip's end still finds it
  // playing.
  if (self && ended && m_playing == keep) Stop();
}

void Animation::OnEnable() {
  Engine::Get().GetSystem<AnimationSystem>().Register(*this);
  if (playAutomatically) Play();
}

void Animation::OnDisable() {
  Engine::Get().GetSystem<AnimationSystem>().Unregister(*this);
  Stop();
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::Animation, "Animation", engine::Component)
