#pragma once
// The player's settings beyond the save record: how the tilt is read, how the desktop stands in
// for it, accessibility switches and the window. They live in a small JSON file of their own in
// the data folder, written atomically; a damaged file is set aside and the defaults are used.

#include <string>

#include "engine/input/tilt_shaping.h"

// Which desktop device steers; Any lets keys win over the gamepad and the gamepad over the mouse.
enum class SteeringDevice { Any, Keys, Mouse, Gamepad };

struct PlayerSettingsData {
  engine::TiltShaping tilt;
  SteeringDevice steering = SteeringDevice::Any;
  // Seconds the keys take to reach full tilt; 0 is at once.
  float keyRampSeconds = 0.15f;
  bool cameraShake = true;
  // The invincibility blink becomes a steady outline.
  bool reducedFlashing = false;
  bool highContrastHazards = false;
  bool fullscreen = false;
  int windowWidth = 540;
  int windowHeight = 960;
  // The games server whose leaderboards the window's game uses (http://host:port); empty: the
  // local boards. The name signs in an anonymous player there the first time.
  std::string gamesServer;
  std::string playerName = "Player";

  static constexpr float kMaxKeyRampSeconds = 2.0f;
  static constexpr int kMinWindowSide = 64;
  static constexpr int kMaxWindowSide = 16384;
};

class PlayerSettings {
 public:
  static inline const std::string s_Filename = "Nimbora.settings.json";

  // The settings of this process, read from the data folder on first use.
  static PlayerSettingsData& Current();
  // Forgets the settings read, so the next Current reads the file again.
  static void Reset();
  // Writes the current settings; a failure is logged and false returned.
  static bool Save();
  // Writes the settings as last saved (or read) with only the window's members taken from the
  // current ones, so that leaving the game keeps the window without saving unconfirmed changes.
  static bool SaveWindow();
  // Fullscreen for this session only (asked for on the command line): the settings read
  // fullscreen, while the file keeps the player's own choice until the player switches.
  static void HoldFullscreenForSession();
  static std::string FilePath();

  // Reads a settings file: missing gives the defaults; one that cannot be parsed, or whose members
  // have the wrong kind of value, is moved aside with a warning and gives the defaults. Values out
  // of range are brought into range.
  static PlayerSettingsData Load(const std::string& path);
  static void Write(const std::string& path, const PlayerSettingsData& settings);
  static std::string ToText(const PlayerSettingsData& settings);
  // Throws std::invalid_argument naming the member that is wrong.
  static PlayerSettingsData FromText(const std::string& text);

  // What the game asks of the accessibility switches.
  static bool CameraShakeEnabled() { return Current().cameraShake; }
  static bool ReducedFlashing() { return Current().reducedFlashing; }
  static bool HighContrastHazards() { return Current().highContrastHazards; }

  // Hands the tilt shaping to the current engine's input: call after a change and at start-up.
  static void ApplyTilt();
  // "Hold the device as you play": the device's attitude now becomes level. Only a device that
  // leans by itself (a phone, a gamepad's stick) has one: with the keys or the mouse steering,
  // nothing changes and false is returned.
  static bool Calibrate();
};

const char* ToString(SteeringDevice device);
