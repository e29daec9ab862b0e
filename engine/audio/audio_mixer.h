#pragma once
// An audio mixer: named groups in a tree (each with a volume in decibels) and exposed
// parameters that set a group's volume by name. Sources send their output to a group; what
// they sound at is their volume times the gain of their group and every group above it.
// Loaded by name from <content>/mixers/name.json:
//   {"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "SFX", "parent":
//   "Master"}],
//    "parameters": [{"name": "MasterVolume", "group": "Master"}, {"name": "MusicVolume", "group": "Music"}]}
// A group reference in content is "mixer/Group" (for example "Main/Music").

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;
class LoadContext;

class AudioMixerGroup {
 public:
  std::string name;
  AudioMixerGroup* parent = nullptr;
  float volumeDb = 0.0f;
  AudioMixer* mixer = nullptr;

  // "Master/Music": the names from the top group down.
  std::string Path() const;
  // The linear gain of this group and every group above it.
  float Gain() const;
  std::string AssetName() const;
  static std::shared_ptr<AudioMixerGroup> FromContent(const nlohmann::json& reference, LoadContext& ctx);
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  static constexpr float kMinDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;

  std::string name;

  // Groups whose path contains `subPath`, in declaration order.
  std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view groupName) const;

  // Exposed parameters, in decibels (kept within kMinDb..kMaxDb). False for a name that is not
  // exposed, or a value that is not a number; nothing changes then.
  bool SetFloat(std::string_view parameter, float decibels);
  bool GetFloat(std::string_view parameter, float& decibels) const;
  // Every group back to 0 dB.
  void ResetParameters();

  // The mixer must be held by a shared_ptr. Null when the parent is unknown or the name taken.
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string groupName, std::string_view parentName = {});
  bool ExposeParameter(std::string parameter, std::string_view groupName);

  const std::string& AssetName() const { return name; }
  static std::shared_ptr<AudioMixer> FromContent(const nlohmann::json& reference, LoadContext& ctx);

  static float DecibelsToGain(float decibels);

 private:
  struct Parameter {
    std::string name;
    AudioMixerGroup* group;
  };
  // Groups handed out share ownership of the mixer, so a source's group never outlives it.
  std::shared_ptr<AudioMixerGroup> Share(AudioMixerGroup* group) const;
  std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;
  std::vector<Parameter> m_parameters;
};

}  // namespace engine
