#pragma once
// Generated sounds for placeholder audio: tones (sine, square, triangle, saw, optionally sliding
// to another pitch), noise, and sequences of notes for simple music. In content, a
// <content>/sounds/name.json holds one description:
//   {"tone": {"frequency": 880, "to": 1320, "seconds": 0.12, "wave": "square", "volume": 0.4}}
//   {"noise": {"seconds": 0.3, "volume": 0.5, "seed": 7}}
//   {"notes": {"wave": "triangle", "volume": 0.3, "notes": [[440, 0.25], [0, 0.25], [660, 0.5]]}}
//   {"sequence": {"sounds": [description, ...], "repeat": 4, "volume": 1}}  one after the other
//   {"mix": {"sounds": [description, ...], "repeat": 1, "volume": 1}}       played together
// A sequence or mix is repeated `repeat` times and scaled by `volume`, so music can be written as
// bars and layers; a mix lasts as long as its longest sound, and its sum is clipped to [-1, 1].
// An optional "seconds" pads each pass with silence or cuts it to exactly that length: notes lose
// a fraction of a frame each, and layers that must loop in step need the same length to the frame.
// Every sound fades in and out over a few milliseconds so that it never clicks.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw };

class SoundGenerator {
 public:
  static constexpr int kRate = 22050;
  static std::shared_ptr<AudioClip> Tone(std::string name, float frequency, float seconds,
                                         Waveform wave = Waveform::Sine, float volume = 0.5f,
                                         float toFrequency = -1.0f);
  static std::shared_ptr<AudioClip> Noise(std::string name, float seconds, float volume = 0.5f,
                                          uint32_t seed = 1);
  // Notes of (frequency, seconds); a frequency of 0 is a rest.
  static std::shared_ptr<AudioClip> Notes(std::string name, const std::vector<std::pair<float, float>>& notes,
                                          Waveform wave = Waveform::Sine, float volume = 0.5f);
  // Reads and checks one description as above; failures go through ctx. The clip's length is
  // known at once; its samples are made when first asked for.
  static std::shared_ptr<AudioClip> FromDescription(std::string name, const nlohmann::json& d,
                                                    LoadContext& ctx);
};

}  // namespace engine
