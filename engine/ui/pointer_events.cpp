/*
 * Registers PointerEvents by name, directly under Component.
 */
#include "engine/ui/pointer_events.h"

NIMBORA_REGISTER_COMPONENT(engine::PointerEvents, "PointerEvents", engine::Component)
