/*
 * Registers AState by name as a component type based on engine::Component.
 */
#include "game/frame/a_state.h"

NIMBORA_REGISTER_COMPONENT(AState, "AState", engine::Component)
