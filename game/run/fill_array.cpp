/*
 * Registers the authoring list component with the engine under its name.
 */
#include "game/run/fill_array.h"

NIMBORA_REGISTER_COMPONENT(FillArray, "FillArray", engine::Component)
