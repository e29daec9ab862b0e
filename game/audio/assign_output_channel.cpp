/*
 * Picks the output of an audio source at Awake: it asks the SoundManager instance for the mixer
 * groups matching mixerGroup. SoundManager::Awake has to run first, because it sets that instance.
 */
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
  const auto groups = sound->mixer->FindMatchingGroups(mixerGroup);
  if (groups.empty()) {
    engine::Log::Error("Could not find any group called " + mixerGroup, &sceneObject());
    return;
  }
  for (const auto& group : groups) {
    // Only an exact name counts, and the first such group wins; when none is equal the source
    // keeps its output.
    if (group->name == mixerGroup) {
      source->outputAudioMixerGroup = group;
      return;
    }
  }
}

NIMBORA_REGISTER_COMPONENT(AssignOutputChannel, "AssignOutputChannel", engine::Component)
