/*
 * Builds mixers from JSON and works out the gain of sounds routed into their groups. Loading
 * creates the groups first and the parameters second, since each parameter stores a pointer to an
 * existing group. SetFloat changes a group's decibels through such a parameter, and Gain walks the
 * chain afresh on each call, so a change reaches the groups below without any notification. The
 * raw pointers between groups, parameters and mixer hold because the mixer owns its groups and
 * nothing here removes one.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/content/asset_cache.h"
#include "engine/content/asset_file.h"
#include "engine/reflect/field_traits.h"

namespace engine {

std::string AudioMixerGroup::Path() const {
  return parent ? parent->Path() + "/" + name : name;
}

// Multiplying linear gains equals adding decibels: a group at -6 dB under another at -6 dB gives
// about 0.501 * 0.501 = 0.251. A single group at kMinDb anywhere in the chain silences everything
// below it.
float AudioMixerGroup::Gain() const {
  float gain = 1.0f;
  for (const AudioMixerGroup* g = this; g; g = g->parent) gain *= AudioMixer::DecibelsToGain(g->volumeDb);
  return gain;
}

std::string AudioMixerGroup::AssetName() const {
  return (mixer ? mixer->name : std::string()) + "/" + name;
}

std::shared_ptr<AudioMixerGroup> AudioMixerGroup::FromContent(const nlohmann::json& reference,
                                                              LoadContext& ctx) {
  const std::string text = asset_file::CheckName(reference, "a mixer group (\"mixer/Group\")", ctx);
  // Splits at the last slash: what stands before it names the mixer, and the rest is a plain group
  // name, not a path through the tree.
  const size_t slash = text.rfind('/');
  if (slash == std::string::npos) ctx.Fail("expected \"mixer/Group\", found \"" + text + "\"");
  auto mixer = AudioMixer::FromContent(text.substr(0, slash), ctx);
  auto group = mixer->FindGroup(text.substr(slash + 1));
  if (!group) ctx.Fail("mixer '" + mixer->name + "' has no group '" + text.substr(slash + 1) + "'");
  return group;
}

// At -80 dB the formula would still give 0.0001, so the floor is turned into true silence. 0 dB
// gives 1 and 20 dB gives 10.
float AudioMixer::DecibelsToGain(float decibels) {
  return decibels <= kMinDb ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

// The returned pointer addresses the group but counts as a reference to the mixer.
// shared_from_this throws when no shared_ptr holds the mixer.
std::shared_ptr<AudioMixerGroup> AudioMixer::Share(AudioMixerGroup* group) const {
  return std::shared_ptr<AudioMixerGroup>(std::const_pointer_cast<AudioMixer>(shared_from_this()), group);
}

// "Music" finds "Master/Music" and also "Master/Music/Drums"; an empty subPath finds every group.
std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
  std::vector<std::shared_ptr<AudioMixerGroup>> found;
  for (const auto& g : m_groups)
    if (g->Path().find(subPath) != std::string::npos) found.push_back(Share(g.get()));
  return found;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view groupName) const {
  for (const auto& g : m_groups)
    if (g->name == groupName) return Share(g.get());
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  // std::clamp would let NaN through, and it would then spread into the gain of every group below.
  if (std::isnan(decibels)) return false;
  for (Parameter& p : m_parameters) {
    if (p.name == parameter) {
      p.group->volumeDb = std::clamp(decibels, kMinDb, kMaxDb);
      return true;
    }
  }
  return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
  for (const Parameter& p : m_parameters) {
    if (p.name == parameter) {
      decibels = p.group->volumeDb;
      return true;
    }
  }
  return false;
}

void AudioMixer::ResetParameters() {
  for (auto& g : m_groups) g->volumeDb = 0.0f;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string groupName, std::string_view parentName) {
  AudioMixerGroup* parent = nullptr;
  if (!parentName.empty()) {
    for (const auto& g : m_groups)
      if (g->name == parentName) parent = g.get();
    if (!parent) return nullptr;
  }
  // Names are unique in the whole mixer, not just under one parent, because FindGroup and content
  // references look groups up by name alone.
  for (const auto& g : m_groups)
    if (g->name == groupName) return nullptr;
  auto group = std::make_unique<AudioMixerGroup>();
  group->name = std::move(groupName);
  group->parent = parent;
  group->mixer = this;
  m_groups.push_back(std::move(group));
  return Share(m_groups.back().get());
}

bool AudioMixer::ExposeParameter(std::string parameter, std::string_view groupName) {
  // SetFloat and GetFloat stop at the first match, so a second parameter of the same name could
  // never be reached.
  for (const Parameter& p : m_parameters)
    if (p.name == parameter) return false;
  for (const auto& g : m_groups) {
    if (g->name == groupName) {
      m_parameters.push_back({std::move(parameter), g.get()});
      return true;
    }
  }
  return false;
}

std::shared_ptr<AudioMixer> AudioMixer::FromContent(const nlohmann::json& reference, LoadContext& ctx) {
  const std::string name = asset_file::CheckName(reference, "a mixer", ctx);
  const std::string path = asset_file::PathOf("mixers", name, ".json");
  // Checked with the caller's ctx, so a missing mixer is reported against the reference; errors
  // inside the mixer's file go to that file's own context.
  if (!asset_file::Exists(path)) ctx.Fail("no mixer '" + name + "' (looked for " + path + ")");
  return AssetCache<AudioMixer>::Get(path, [&] {
    AssetFileContext file(path);
    const nlohmann::json d = asset_file::ReadJson(path, file);
    auto mixer = std::make_shared<AudioMixer>();
    mixer->name = name;
    auto text = [&](const nlohmann::json& o, const char* key) {
      FieldScope scope(file, key);
      std::string v;
      FieldTraits<std::string>::Load(v, asset_file::Member(o, key, file), file);
      return v;
    };
    {
      FieldScope scope(file, "groups");
      const nlohmann::json& groups = asset_file::Member(d, "groups", file);
      if (!groups.is_array() || groups.empty()) file.Fail("expected a list of at least one group");
      for (size_t i = 0; i < groups.size(); ++i) {
        FieldScope item(file, "[" + std::to_string(i) + "]");
        const std::string group = text(groups[i], "name");
        const std::string parent = groups[i].contains("parent") ? text(groups[i], "parent") : "";
        // AddGroup returns null for two reasons. An empty or known parent leaves only the taken
        // name; otherwise the parent is unknown, which includes one listed further down.
        if (!mixer->AddGroup(group, parent))
          file.Fail(parent.empty() || mixer->FindGroup(parent) ? "group '" + group + "' is declared twice"
                                                               : "no earlier group '" + parent + "'");
      }
    }
    if (d.contains("parameters")) {
      FieldScope scope(file, "parameters");
      if (!d["parameters"].is_array()) file.Fail("expected a list of parameters");
      for (size_t i = 0; i < d["parameters"].size(); ++i) {
        FieldScope item(file, "[" + std::to_string(i) + "]");
        const std::string parameter = text(d["parameters"][i], "name");
        const std::string group = text(d["parameters"][i], "group");
        if (!mixer->ExposeParameter(parameter, group))
          file.Fail(mixer->FindGroup(group) ? "parameter '" + parameter + "' is declared twice"
                                            : "no group '" + group + "'");
      }
    }
    return mixer;
  });
}

}  // namespace engine
