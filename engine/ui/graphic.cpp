/*
 * Finds a graphic's rectangle, limits an image's fill amount, and registers the drawable types
 * under their base classes.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

namespace engine {

UiRect* Graphic::rectTransform() const {
  return GetComponent<UiRect>();
}

// Reflection writes m_fillAmount directly, so Awake sends the value through here again.
void Image::SetFillAmount(float amount) {
  m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::Graphic, "Graphic", engine::Component)
NIMBORA_REGISTER_COMPONENT(engine::Image, "Image", engine::Graphic)
NIMBORA_REGISTER_COMPONENT(engine::Text, "Text", engine::Graphic)
