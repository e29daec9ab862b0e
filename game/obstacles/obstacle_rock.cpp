/*
 * Gives a rock its cracked sprite on top of the base impact, and makes it whole again on disable,
 * ready for another placement. Awake refuses a rock that lacks its renderer or either sprite.
 */
#include "game/obstacles/obstacle_rock.h"

#include "engine/core/scene_object.h"
#include "game/obstacles/collision_layers.h"
#include "game/obstacles/obstacle_content.h"

void ObstacleRock::Spawn(TrackSegment*, float) {
  RefuseLanePlacement();
}

void ObstacleRock::Validate() const {
  RequireSet(*this, "spriteRenderer", spriteRenderer);
  RequireEntries(*this, "sprites", sprites, 2, "0 whole, 1 struck");
}

void ObstacleRock::Awake() {
  Validate();
}

void ObstacleRock::Impacted() {
  Obstacle::Impacted();
  if (spriteRenderer && sprites.size() > 1) spriteRenderer->sprite = sprites[1];
}

void ObstacleRock::OnDisable() {
  sceneObject().SetLayer(OBSTACLE);
  // The comparison limits the reset to a rock that was struck; a sprite set by other code survives
  // the disable.
  if (spriteRenderer && sprites.size() > 1 && spriteRenderer->sprite == sprites[1])
    spriteRenderer->sprite = sprites[0];
}

void ObstacleRock::Reflect(engine::TypeBuilder<ObstacleRock>& t) {
  t.Field("spriteRenderer", &ObstacleRock::spriteRenderer).Field("sprites", &ObstacleRock::sprites);
}

NIMBORA_REGISTER_COMPONENT(ObstacleRock, "ObstacleRock", Obstacle)
