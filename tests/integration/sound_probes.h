#pragma once
// What the shipped game's audio sources are sounding, read the way a listener would hear it.

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"

// The clip of that name is sounding on the source, as its own clip or as a one-shot.
inline bool Sounding(const engine::AudioSource* source, const std::string& clip) {
  if (!source) return false;
  if (source->clipSounding() && source->clip->AssetName() == clip) return true;
  return std::any_of(
      source->oneShots().begin(), source->oneShots().end(),
      [&clip](const engine::AudioSource::Voice& v) { return v.clip && v.clip->AssetName() == clip; });
}

inline engine::AudioSource* SourceOn(const std::string& path) {
  engine::SceneObject* object = engine::SceneObject::Find(path);
  return object ? object->GetComponent<engine::AudioSource>() : nullptr;
}
