#pragma once
// The process-wide owner of the music and the authored audio mixer. The music is layered in
// stems that start together and become audible one by one as the run speeds up.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/routine.h"
#include "engine/reflect/type_registry.h"
#include "game/framework/persistent_singleton.h"

class SoundManager : public RuraDARizoravor::Utilities::PersistentSingleton<SoundManager> {
  NIMBORA_COMPONENT(SoundManager)
 public:
  // One layer of the music: a source that plays its clip in step with the others.
  struct Stem {
    engine::Ref<engine::AudioSource> source;
    std::shared_ptr<engine::AudioClip> clip;
    // Audible from this speed ratio on; 0 or less: from the start.
    float startingSpeedRatio = 0.0f;

    static void Reflect(engine::TypeBuilder<Stem>& t) {
      t.Field("source", &Stem::source)
          .Field("clip", &Stem::clip)
          .Field("startingSpeedRatio", &Stem::startingSpeedRatio);
    }
  };

  static constexpr const char* k_MasterVolumeName = "MasterVolume";
  static constexpr const char* k_MusicVolumeName = "MusicVolume";
  static constexpr const char* k_MasterSFXVolumeName = "MasterSFXVolume";
  // A stem fades at this many volume units a second.
  static constexpr float k_FadeSpeed = 0.5f;
  static constexpr float k_RestartSettleSeconds = 0.05f;

  std::shared_ptr<engine::AudioMixer> mixer;
  std::vector<Stem> stems;
  float maxVolume = 0.1f;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // An index that names no stem logs "Trying to set an undefined stem" and changes nothing.
  // The new clip is heard from the next RestartAllStems.
  void SetStem(int index, std::shared_ptr<engine::AudioClip> clip);
  // Null for an index that names no stem.
  std::shared_ptr<engine::AudioClip> GetStem(int index) const;
  // Starts every stem together, silent, then after a moment makes the base stems audible.
  // A routine: run it on any component (the states run it on themselves or the shared host).
  // When its host stops it early, the sound manager still makes the base stems audible; of
  // restarts that overlap, only the last one does.
  engine::Routine RestartAllStems();
  // Each frame of a run: every stem fades toward audible or silent for the run's speed ratio.
  void UpdateVolumes(float currentSpeedRatio);

  // The music's own source, on this object: slow motion lowers its pitch, and every stem
  // follows that pitch so the layers stay in step.
  engine::AudioSource* musicSource() const { return GetComponent<engine::AudioSource>(); }

  static void Reflect(engine::TypeBuilder<SoundManager>& t) {
    t.Field("mixer", &SoundManager::mixer)
        .Field("stems", &SoundManager::stems)
        .Field("maxVolume", &SoundManager::maxVolume);
  }

 private:
  bool IsStem(int index) const { return index >= 0 && static_cast<size_t>(index) < stems.size(); }
  void ApplySavedVolumes();
  void SettleRestart();

  // The restart whose base stems are still silent (0: none), and when they become audible.
  uint64_t m_PendingRestart = 0;
  uint64_t m_LastRestart = 0;
  double m_SettleAt = 0.0;
};
