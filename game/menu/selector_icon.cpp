/*
 * Registers the accessory icon component and exposes its image, marker and marker sprites to
 * reflection by name.
 */
#include "game/menu/selector_icon.h"

void SelectorIcon::Reflect(engine::TypeBuilder<SelectorIcon>& t) {
  t.Field("icon", &SelectorIcon::icon)
      .Field("Marker", &SelectorIcon::Marker)
      .Field("markerSprites", &SelectorIcon::markerSprites);
}

NIMBORA_REGISTER_COMPONENT(SelectorIcon, "SelectorIcon", engine::Component)
