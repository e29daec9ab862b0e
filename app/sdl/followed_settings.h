#pragma once
// What a running front end follows of the player settings every frame, since the settings popup
// changes them while the game runs: the steering device and key ramp, and the hazards' look.

#include "app/sdl/sdl_input_source.h"
#include "game/services/player_settings.h"

namespace app {

void FollowPlayerSettings(SdlInputSource& input, const PlayerSettingsData& settings);

}  // namespace app
