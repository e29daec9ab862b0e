#include "game/services/player_settings.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/files/atomic_file_writer.h"
#include "engine/files/file_io.h"
#include "engine/input/input_system.h"

namespace {

using nlohmann::ordered_json;

// A settings file is a few hundred bytes; anything much larger is not one.
constexpr size_t kMaxFileBytes = 64 * 1024;

std::optional<PlayerSettingsData> s_Current;
// What the file holds: as read, then as last written.
PlayerSettingsData s_Saved;
// A file that could not be read may well be good: it is not overwritten in this process.
bool s_Unreadable = false;
// While this session's fullscreen stands in for the player's choice: that choice, for the file.
std::optional<bool> s_HeldFullscreen;

// FromText accepts only the names of the devices listed here; one left out would be written by
// ToText but refused on reading.
const SteeringDevice kDevices[] = {SteeringDevice::Any, SteeringDevice::Keys, SteeringDevice::Mouse,
                                   SteeringDevice::Gamepad};

// The readers rely on this not returning: the code after a failed check uses the value as if it
// had passed.
[[noreturn]] void Wrong(const std::string& member, const std::string& expected) {
  throw std::invalid_argument("the member \"" + member + "\" is not " + expected);
}

// Null stands for an absent member, which the readers take as "keep the default". The pointer
// refers into object and lives no longer than it.
const ordered_json* Member(const ordered_json& object, const char* name) {
  const auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

// Writes out only after the checks pass, so a missing member leaves the default already in it. The
// section prefix, such as "tilt.", serves the error text.
void ReadFloat(const ordered_json& object, const char* name, const std::string& section, float& out) {
  const ordered_json* value = Member(object, name);
  if (!value) return;
  if (!value->is_number() || !std::isfinite(value->get<double>())) Wrong(section + name, "a number");
  out = value->get<float>();
}

void ReadBool(const ordered_json& object, const char* name, const std::string& section, bool& out) {
  const ordered_json* value = Member(object, name);
  if (!value) return;
  if (!value->is_boolean()) Wrong(section + name, "true or false");
  out = value->get<bool>();
}

void ReadText(const ordered_json& object, const char* name, const std::string& section, std::string& out) {
  const ordered_json* value = Member(object, name);
  if (!value) return;
  if (!value->is_string()) Wrong(section + name, "a text");
  out = value->get<std::string>();
}

// Sides out of range are clamped, not refused: 20 becomes 64 and 20000 becomes 16384. A fraction
// such as 540.5 is refused.
void ReadWindowSide(const ordered_json& object, const char* name, const std::string& section, int& out) {
  const ordered_json* value = Member(object, name);
  if (!value) return;
  if (!value->is_number_integer()) Wrong(section + name, "a whole number");
  out = static_cast<int>(std::clamp<int64_t>(value->get<int64_t>(), PlayerSettingsData::kMinWindowSide,
                                             PlayerSettingsData::kMaxWindowSide));
}

// A missing section keeps its defaults, while one of another kind, such as a list, makes Load
// treat the whole file as damaged.
const ordered_json* Section(const ordered_json& root, const char* name) {
  const auto it = root.find(name);
  if (it == root.end()) return nullptr;
  if (!it->is_object()) Wrong(name, "an object");
  return &*it;
}

// A device that reports no number at all must not leave one in the file that cannot be read back.
float Axis(float value, float fallback) {
  return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : fallback;
}

void BringIntoRange(PlayerSettingsData& s) {
  const engine::Vec3 level = engine::TiltShaping{}.rest;
  // Each axis is treated alone: an x of 1.3 becomes 1, and an x that is not finite takes the
  // default rest's x while y and z are kept.
  s.tilt.rest = {Axis(s.tilt.rest.x, level.x), Axis(s.tilt.rest.y, level.y), Axis(s.tilt.rest.z, level.z)};
  s.tilt.deadZone = std::clamp(s.tilt.deadZone, 0.0f, engine::TiltShaping::kMaxDeadZone);
  s.tilt.curve = std::clamp(s.tilt.curve, engine::TiltShaping::kMinCurve, engine::TiltShaping::kMaxCurve);
  s.keyRampSeconds = std::clamp(s.keyRampSeconds, 0.0f, PlayerSettingsData::kMaxKeyRampSeconds);
}

}  // namespace

const char* ToString(SteeringDevice device) {
  switch (device) {
    case SteeringDevice::Keys:
      return "keys";
    case SteeringDevice::Mouse:
      return "mouse";
    case SteeringDevice::Gamepad:
      return "gamepad";
    case SteeringDevice::Any:
      break;
  }
  return "any";
}

std::string PlayerSettings::ToText(const PlayerSettingsData& s) {
  ordered_json root;
  root["tilt"] = {{"rest", {s.tilt.rest.x, s.tilt.rest.y, s.tilt.rest.z}},
                  {"deadZone", s.tilt.deadZone},
                  {"responseCurve", s.tilt.curve}};
  root["desktop"] = {{"steering", ToString(s.steering)}, {"keyRampSeconds", s.keyRampSeconds}};
  root["accessibility"] = {{"cameraShake", s.cameraShake},
                           {"reducedFlashing", s.reducedFlashing},
                           {"highContrastHazards", s.highContrastHazards}};
  root["window"] = {{"fullscreen", s.fullscreen}, {"width", s.windowWidth}, {"height", s.windowHeight}};
  // Only a player who chose a server has the section.
  if (!s.gamesServer.empty() || s.playerName != PlayerSettingsData{}.playerName)
    root["gamesServer"] = {{"url", s.gamesServer}, {"playerName", s.playerName}};
  return root.dump(2) + "\n";
}

PlayerSettingsData PlayerSettings::FromText(const std::string& text) {
  const ordered_json root = ordered_json::parse(text, nullptr, false);
  if (root.is_discarded()) throw std::invalid_argument("it is not JSON");
  if (!root.is_object()) throw std::invalid_argument("it is not a JSON object");
  PlayerSettingsData s;
  if (const ordered_json* tilt = Section(root, "tilt")) {
    if (const ordered_json* rest = Member(*tilt, "rest")) {
      if (!rest->is_array() || rest->size() != 3) Wrong("tilt.rest", "a list of three numbers");
      float* axes[] = {&s.tilt.rest.x, &s.tilt.rest.y, &s.tilt.rest.z};
      for (size_t i = 0; i < 3; ++i) {
        const ordered_json& axis = (*rest)[i];
        if (!axis.is_number() || !std::isfinite(axis.get<double>()))
          Wrong("tilt.rest", "a list of three numbers");
        *axes[i] = axis.get<float>();
      }
    }
    ReadFloat(*tilt, "deadZone", "tilt.", s.tilt.deadZone);
    ReadFloat(*tilt, "responseCurve", "tilt.", s.tilt.curve);
  }
  if (const ordered_json* desktop = Section(root, "desktop")) {
    if (const ordered_json* steering = Member(*desktop, "steering")) {
      const auto found = std::find_if(std::begin(kDevices), std::end(kDevices), [&](SteeringDevice d) {
        return steering->is_string() && steering->get<std::string>() == ToString(d);
      });
      if (found == std::end(kDevices))
        Wrong("desktop.steering", "one of \"any\", \"keys\", \"mouse\", \"gamepad\"");
      s.steering = *found;
    }
    ReadFloat(*desktop, "keyRampSeconds", "desktop.", s.keyRampSeconds);
  }
  if (const ordered_json* access = Section(root, "accessibility")) {
    ReadBool(*access, "cameraShake", "accessibility.", s.cameraShake);
    ReadBool(*access, "reducedFlashing", "accessibility.", s.reducedFlashing);
    ReadBool(*access, "highContrastHazards", "accessibility.", s.highContrastHazards);
  }
  if (const ordered_json* window = Section(root, "window")) {
    ReadBool(*window, "fullscreen", "window.", s.fullscreen);
    ReadWindowSide(*window, "width", "window.", s.windowWidth);
    ReadWindowSide(*window, "height", "window.", s.windowHeight);
  }
  if (const ordered_json* server = Section(root, "gamesServer")) {
    ReadText(*server, "url", "gamesServer.", s.gamesServer);
    ReadText(*server, "playerName", "gamesServer.", s.playerName);
  }
  BringIntoRange(s);
  return s;
}

PlayerSettingsData PlayerSettings::Load(const std::string& path) {
  engine::AtomicFileWriter::RemoveAbandonedTemporaryFiles(path);
  if (!engine::FileExists(path)) return {};
  std::string text;
  try {
    const std::vector<uint8_t> bytes = engine::ReadFileBytes(path, kMaxFileBytes);
    text.assign(bytes.begin(), bytes.end());
  } catch (const std::exception& e) {
    engine::Log::Warning("The settings file " + path + " cannot be read (" + e.what() +
                         "); the default settings are used and the file is left as it is.");
    s_Unreadable = true;
    return {};
  }
  try {
    return FromText(text);
  } catch (const std::invalid_argument& e) {
    try {
      const std::string aside = engine::MoveAside(path, "damaged");
      engine::Log::Warning("The settings file " + path + " is damaged (" + e.what() + "); it was moved to " +
                           aside + " and the default settings are used.");
    } catch (const std::exception& moveError) {
      engine::Log::Warning("The settings file " + path + " is damaged (" + e.what() +
                           ") and cannot be moved aside (" + moveError.what() +
                           "); the default settings are used.");
    }
    return {};
  }
}

void PlayerSettings::Write(const std::string& path, const PlayerSettingsData& settings) {
  engine::AtomicFileWriter file(path);
  file.Write(ToText(settings));
  file.Commit();
}

std::string PlayerSettings::FilePath() {
  return engine::Application::PersistentDataPath() + "/" + s_Filename;
}

// Writing through the reference changes the settings in memory but not the file. It points into
// s_Current, so it must not be kept across a Reset.
PlayerSettingsData& PlayerSettings::Current() {
  if (!s_Current) {
    s_Current = Load(FilePath());
    s_Saved = *s_Current;
  }
  return *s_Current;
}

void PlayerSettings::Reset() {
  s_Current.reset();
  s_Saved = {};
  s_Unreadable = false;
  s_HeldFullscreen.reset();
}

void PlayerSettings::HoldFullscreenForSession() {
  PlayerSettingsData& current = Current();
  // A second call also returns here, because the first has set fullscreen, and so leaves the held
  // choice alone.
  if (current.fullscreen) return;  // the player's own choice already
  s_HeldFullscreen = current.fullscreen;
  current.fullscreen = true;
}

namespace {

bool WriteSettings(const PlayerSettingsData& current) {
  // Works on a copy, so the file can get the held choice while the session stays fullscreen.
  PlayerSettingsData settings = current;
  // With false held and the session fullscreen, false is written. Once the player has left
  // fullscreen and that is saved, the hold ends, and a later return to fullscreen is written as
  // true.
  if (s_HeldFullscreen) {
    // Left fullscreen: the player has switched, and that choice is theirs to keep.
    if (settings.fullscreen)
      settings.fullscreen = *s_HeldFullscreen;
    else
      s_HeldFullscreen.reset();
  }
  const std::string path = PlayerSettings::FilePath();
  if (s_Unreadable) {
    engine::Log::Error("Not saving the settings: the unreadable file " + path + " would be overwritten.");
    return false;
  }
  try {
    PlayerSettings::Write(path, settings);
    // Set only after a successful write, so that a failed one leaves s_Saved as it was for
    // SaveWindow.
    s_Saved = settings;
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error("Could not save the settings to " + path + ": " + e.what());
    return false;
  }
}

}  // namespace

bool PlayerSettings::Save() {
  return WriteSettings(Current());
}

bool PlayerSettings::SaveWindow() {
  const PlayerSettingsData& current = Current();
  // A dead zone changed since the last save, for instance, stays out of the file but remains in
  // Current, where a later Save picks it up.
  PlayerSettingsData settings = s_Saved;
  settings.fullscreen = current.fullscreen;
  settings.windowWidth = current.windowWidth;
  settings.windowHeight = current.windowHeight;
  return WriteSettings(settings);
}

void PlayerSettings::ApplyTilt() {
  engine::Engine::Get().GetSystem<engine::InputSystem>().SetTiltShaping(Current().tilt);
}

bool PlayerSettings::Calibrate() {
  const engine::InputSystem& input = engine::Engine::Get().GetSystem<engine::InputSystem>();
  if (!engine::HasRestAttitude(input.tiltDevice())) return false;
  Current().tilt.rest = input.rawAcceleration();
  BringIntoRange(Current());
  ApplyTilt();
  return true;
}
