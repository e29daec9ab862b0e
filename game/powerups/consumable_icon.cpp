/*
 * Registers the icon component with the engine under its name.
 */
#include "game/powerups/consumable_icon.h"

NIMBORA_REGISTER_COMPONENT(ConsumableIcon, "ConsumableIcon", engine::Component)
