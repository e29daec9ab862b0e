#pragma once
// What the game says about steering, in the words of the device the player steers with: a phone
// is tilted, a desktop is steered with its keys, its mouse or a gamepad's stick.

#include "engine/input/input_source.h"

// The run's hint at its start: "Tilt to steer" on a phone.
const char* SteerHint(engine::TiltDevice device);
// Under the calibrate button: what calibrating asks of the player, or that there is nothing to
// calibrate.
const char* CalibrationHint(engine::TiltDevice device);
// The settings' name for how strongly the game answers the player's steering: a phone's tilt,
// a desktop's steering.
const char* SensitivityName(engine::TiltDevice device);
