#pragma once
// TimeManager: plays the short slow-motion moments of a run through the global time scale, a
// brief one when the character is hurt and a longer one, with the music lowered, when it dies.

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

class TimeManager : public engine::Component {
  NIMBORA_COMPONENT(TimeManager)
 public:
  // The music is the audio source on the sound manager's object, found by this name.
  static constexpr const char* k_SoundManagerObject = "SoundManager";

  // A stop operation registered by a slow motion.
  using StopSlowMo = void (TimeManager::*)();

  static TimeManager* Instance() { return instance.get(); }

  float duration = 0.0f;  // scaled game seconds
  float timeScale = 1.0f;
  float timer = 0.0f;  // scaled game seconds elapsed
  bool isSlowMo = false;
  // Played on the manager's own audio source as a slow motion begins (not when one running is
  // retargeted), so the player hears time slowing down.
  std::shared_ptr<engine::AudioClip> spetialSlowMoSound;
  std::vector<StopSlowMo> delStopSlowMo;  // kept for controls; nothing invokes it

  // Starts a slow motion, or retargets the running one (its elapsed time is kept).
  void SlowMo(float duration, float timeScale);
  // The same, with the music's pitch set to soundPitch at once.
  void SlowMo(float duration, float timeScale, float soundPitch);
  void ForceStopSlowMo();
  void ForceStopSlowMoWithSound();

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<TimeManager>& t);

 private:
  static engine::AudioSource* Music();
  static void SetMusicPitch(float pitch);
  void Begin(float duration, float timeScale, StopSlowMo stop);
  void Remove(StopSlowMo stop);
  void End();

  static inline engine::Ref<TimeManager> instance;
};
