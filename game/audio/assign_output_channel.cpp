#include "game/audio/assign_output_channel.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/audio/sound_manager.h"

void AssignOutputChannel::Awake() {
  auto* source = GetComponent<engine::AudioSource>();
  if (!source) {
    engine::Log::Error("That object don't have any audio source, can't change it's output", &sceneObject());
    engine::Destroy(this);
    return;
  }
  const SoundManager* sound = SoundManager::Instance();
  if (!sound || !sound->mixer) {
    engine::Log::Error("There is no sound manager mixer to find the group " + mixerGroup + " in",
                       &sceneObject());
    return;
  }
  // Pooled objects wake in the middle of a run: the group named exactly is found without
  // building any path (it is also the first of the matching ones to bear the name).
  if (auto group = sound->mixer->FindGroup(mixerGroup)) {
    source->outputAudioMixerGroup = std::move(group);
    return;
  }
  if (sound->mixer->FindMatchingGroups(mixerGroup).empty())
    engine::Log::Error("Could not find any group called " + mixerGroup, &sceneObject());
}

NIMBORA_REGISTER_COMPONENT(AssignOutputChannel, "AssignOutputChannel", engine::Component)
