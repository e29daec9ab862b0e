/*
 * Shows a strike on a growing line by swapping the texture of the line's material, and swaps it
 * back on disable so that the object can be reused. Awake checks that the line and both textures
 * are set.
 */
#include "game/obstacles/obstacle_growing.h"

#include "engine/core/scene_object.h"
#include "game/obstacles/collision_layers.h"
#include "game/obstacles/obstacle_content.h"

void ObstacleGrowing::Spawn(TrackSegment*, float) {
  RefuseLanePlacement();
}

void ObstacleGrowing::Validate() const {
  RequireSet(*this, "line", line);
  RequireEntries(*this, "mainTexture", mainTexture, 2, "0 whole, 1 struck");
}

void ObstacleGrowing::Awake() {
  Validate();
}

void ObstacleGrowing::Impacted() {
  Obstacle::Impacted();
  if (line && mainTexture.size() > 1) line->material()->mainTexture = mainTexture[1];
}

void ObstacleGrowing::OnDisable() {
  sceneObject().SetLayer(OBSTACLE);
  // With fewer than two textures Impacted changes nothing, so there is nothing to undo.
  if (!line || mainTexture.size() < 2) return;
  const std::shared_ptr<engine::Material>& material = line->material();
  // A texture other than the struck one is left alone.
  if (material->mainTexture == mainTexture[1]) material->mainTexture = mainTexture[0];
}

void ObstacleGrowing::Reflect(engine::TypeBuilder<ObstacleGrowing>& t) {
  t.Field("line", &ObstacleGrowing::line).Field("mainTexture", &ObstacleGrowing::mainTexture);
}

NIMBORA_REGISTER_COMPONENT(ObstacleGrowing, "ObstacleGrowing", Obstacle)
