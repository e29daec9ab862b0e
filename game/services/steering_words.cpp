#include "game/services/steering_words.h"

const char* SteerHint(engine::TiltDevice device) {
  switch (device) {
    case engine::TiltDevice::Keys:
      return "Arrow keys to steer";
    case engine::TiltDevice::Mouse:
      return "Move the mouse to steer";
    case engine::TiltDevice::Gamepad:
      return "Push the stick to steer";
    case engine::TiltDevice::Accelerometer:
      break;
  }
  return "Tilt to steer";
}

const char* CalibrationHint(engine::TiltDevice device) {
  switch (device) {
    case engine::TiltDevice::Keys:
      return "the keys need no calibrating";
    case engine::TiltDevice::Mouse:
      return "the mouse needs no calibrating";
    case engine::TiltDevice::Gamepad:
      return "rest the stick as you play";
    case engine::TiltDevice::Accelerometer:
      break;
  }
  return "hold the device as you play";
}

const char* SensitivityName(engine::TiltDevice device) {
  return device == engine::TiltDevice::Accelerometer ? "Tilt sensitivity" : "Steering sensitivity";
}
