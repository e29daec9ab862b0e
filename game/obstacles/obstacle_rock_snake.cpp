/*
 * Runs a rock with a snake through two independent events: BiteMe plays the bite and switches the
 * bite zone off, while Impacted cracks the rock and hides the snake. OnDisable undoes both, so a
 * reused rock starts whole, with its snake visible and its zone armed. Awake has to record the
 * zone's layer before that reset can give it back.
 */
#include "game/obstacles/obstacle_rock_snake.h"

#include "engine/core/scene_object.h"
#include "game/obstacles/collision_layers.h"
#include "game/obstacles/obstacle_content.h"

void ObstacleRockSnake::Spawn(TrackSegment*, float) {
  RefuseLanePlacement();
}

void ObstacleRockSnake::Validate() const {
  RequireSet(*this, "spriteRenderer", spriteRenderer);
  RequireSet(*this, "snakeSpriteRenderer", snakeSpriteRenderer);
  RequireEntries(*this, "sprites", sprites, 2, "0 whole, 1 struck");
  RequireSet(*this, "snakeBite", snakeBite);
  RequireSet(*this, "collider", collider);
}

void ObstacleRockSnake::Awake() {
  snakeBiteHash = engine::Animator::StringToHash("bite");
  if (collider) m_BiteZoneLayer = collider->sceneObject().layer();
  Validate();
}

void ObstacleRockSnake::Impacted() {
  Obstacle::Impacted();
  if (spriteRenderer && sprites.size() > 1) spriteRenderer->sprite = sprites[1];
  if (deadSnakeParticle) deadSnakeParticle->Play();
  // The snake is hidden by a clear colour rather than by deactivating its object, so OnDisable
  // only has to restore white.
  if (snakeSpriteRenderer) snakeSpriteRenderer->color = engine::Color::Clear();
}

void ObstacleRockSnake::BiteMe() {
  // Switching the zone off keeps the character from setting off a second bite before the next
  // OnDisable.
  if (collider) collider->SetEnabled(false);
  if (snakeBite) snakeBite->SetTrigger(snakeBiteHash);
}

void ObstacleRockSnake::OnDisable() {
  sceneObject().SetLayer(OBSTACLE);
  if (collider) {
    collider->SetEnabled(true);
    // The handler moves the bite zone to INVINSIBLE when it bites; without its own layer back
    // the snake of a reused rock would never bite again.
    engine::SceneObject& zone = collider->sceneObject();
    // A zone on the rock's own object already got OBSTACLE above, and its recorded layer must not
    // overwrite that.
    if (&zone != &sceneObject()) zone.SetLayer(m_BiteZoneLayer);
  }
  if (spriteRenderer && sprites.size() > 1 && spriteRenderer->sprite == sprites[1]) {
    spriteRenderer->sprite = sprites[0];
    if (snakeSpriteRenderer) snakeSpriteRenderer->color = engine::Color::White();
  }
}

void ObstacleRockSnake::Reflect(engine::TypeBuilder<ObstacleRockSnake>& t) {
  t.Field("spriteRenderer", &ObstacleRockSnake::spriteRenderer)
      .Field("snakeSpriteRenderer", &ObstacleRockSnake::snakeSpriteRenderer)
      .Field("deadSnakeParticle", &ObstacleRockSnake::deadSnakeParticle)
      .Field("sprites", &ObstacleRockSnake::sprites)
      .Field("snakeBite", &ObstacleRockSnake::snakeBite)
      .Field("collider", &ObstacleRockSnake::collider)
      .Op("BiteMe", &ObstacleRockSnake::BiteMe);
}

NIMBORA_REGISTER_COMPONENT(ObstacleRockSnake, "ObstacleRockSnake", Obstacle)
