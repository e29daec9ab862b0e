/*
 * Registers CanvasGroup by name, directly under Component.
 */
#include "engine/ui/canvas_group.h"

NIMBORA_REGISTER_COMPONENT(engine::CanvasGroup, "CanvasGroup", engine::Component)
