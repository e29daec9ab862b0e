/*
 * Passes SpriteRenderer to the component registration macro, with Renderer as its base.
 */
#include "engine/render/sprite_renderer.h"

NIMBORA_REGISTER_COMPONENT(engine::SpriteRenderer, "SpriteRenderer", engine::Renderer)
