/*
 * Shows the linked power-up's picture and the share of its time that is left. The picture is taken
 * once at start, so the link must be set by then.
 */
#include "game/powerups/powerup_icon.h"

#include "engine/core/scene_object.h"

void PowerupIcon::Start() {
  if (icon && linkedConsumable) icon->sprite = linkedConsumable->icon;
}

void PowerupIcon::Update() {
  if (!sliderImage || !linkedConsumable) return;
  const Consumable& consumable = *linkedConsumable;
  // A power-up without a duration is over as soon as it starts: its bar shows empty.
  const float left = consumable.duration > 0.0f ? 1.0f - consumable.timeActive() / consumable.duration : 0.0f;
  // A duration of 10 with 4 already used fills the bar to 0.6.
  sliderImage->SetFillAmount(left);
}

void PowerupIcon::OnDisable() {
  transform().SetLocalScale(origScale);
}

void PowerupIcon::Reflect(engine::TypeBuilder<PowerupIcon>& t) {
  t.Field("linkedConsumable", &PowerupIcon::linkedConsumable)
      .Field("icon", &PowerupIcon::icon)
      .Field("sliderImage", &PowerupIcon::sliderImage)
      .Field("origScale", &PowerupIcon::origScale);
}

NIMBORA_REGISTER_COMPONENT(PowerupIcon, "PowerupIcon", engine::Component)
