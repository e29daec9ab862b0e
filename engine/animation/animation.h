#pragma once
// Legacy clip playback: a component that plays one clip at a time on its object (its default
// clip, or one of its clips by name), applying the clip's curves and firing its events. A clip
// that does not loop stops at its end, leaving its last pose.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

namespace engine {

class Animation : public Component {
  NIMBORA_COMPONENT(Animation)
 public:
  std::shared_ptr<AnimationClip> clip;  // the default clip
  std::vector<std::shared_ptr<AnimationClip>> clips;
  bool playAutomatically = true;
  bool unscaledTime = false;

  // Plays the default clip from its start; false when there is none.
  bool Play();
  // Plays a clip by name from the default clip or the list; false when there is none.
  bool Play(std::string_view clipName);
  void Stop();
  bool isPlaying() const { return m_playing != nullptr; }
  bool IsPlaying(std::string_view clipName) const;
  // Seconds into the playing clip.
  float time() const { return static_cast<float>(m_time); }
  std::shared_ptr<AnimationClip> GetClip(std::string_view clipName) const;

  // One step of `dt` seconds (the animation system calls it after Update).
  void Advance(float dt);

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Animation>& t) {
    t.Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("unscaledTime", &Animation::unscaledTime)
        .Op("Play", static_cast<bool (Animation::*)()>(&Animation::Play))
        .Op("Stop", &Animation::Stop);
  }

 private:
  std::shared_ptr<AnimationClip> m_playing;
  double m_time = 0.0;
};

}  // namespace engine
