/*
 * Flies a bird across its level part. Each enable draws a side at random, sets the sprite's flip
 * and places the bird there; Update then carries it toward the other side and beyond. A strike
 * turns it transparent and plays the particles without stopping the flight, and OnDisable restores
 * its colour and layer for the next use.
 */
#include "game/obstacles/obstacle_bird.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/obstacles/collision_layers.h"
#include "game/obstacles/obstacle_content.h"

void ObstacleBird::Spawn(TrackSegment*, float) {
  RefuseLanePlacement();
}

void ObstacleBird::Validate() const {
  RequireSet(*this, "birdSpriteRenderer", birdSpriteRenderer);
}

void ObstacleBird::Awake() {
  Validate();
}

void ObstacleBird::Impacted() {
  Obstacle::Impacted();
  if (deadBirdParticle) deadBirdParticle->Play();
  if (birdSpriteRenderer) birdSpriteRenderer->color = engine::Color::Clear();
}

void ObstacleBird::OnEnable() {
  spawnPoint = k_StartOffset;
  // {-1, 0} with 0 read as 1: both sides equally likely.
  const int drawn = engine::Random::Range(-1, 1);
  direction = drawn == 0 ? 1 : drawn;
  if (auto* ownRenderer = GetComponent<engine::SpriteRenderer>()) ownRenderer->flipX = direction >= 0;
  engine::Transform& placement = transform();
  const engine::Vec3 local = placement.localPosition();
  // Only x changes, so height and depth are kept: direction -1 starts at x = -20 and direction 1
  // at x = 20.
  placement.SetLocalPosition({spawnPoint * static_cast<float>(direction), local.y, local.z});
}

void ObstacleBird::Update() {
  // Flies whether or not the run moves: the level part carries it up, the bird only crosses.
  const float step = static_cast<float>(direction) * -k_FlightSpeed * engine::Time::DeltaTime();
  // Motion runs against the sign of the start side: with direction 1, a frame of 0.02 s moves the
  // bird by -0.17.
  transform().Translate({step, 0.0f, 0.0f});
}

void ObstacleBird::OnDisable() {
  // A struck obstacle is on INVINSIBLE, and without this the reused bird would stay there.
  sceneObject().SetLayer(OBSTACLE);
  if (birdSpriteRenderer) birdSpriteRenderer->color = engine::Color::White();
  spawnPoint = k_StartOffset;
}

void ObstacleBird::Reflect(engine::TypeBuilder<ObstacleBird>& t) {
  t.Field("birdSpriteRenderer", &ObstacleBird::birdSpriteRenderer)
      .Field("deadBirdParticle", &ObstacleBird::deadBirdParticle);
}

NIMBORA_REGISTER_COMPONENT(ObstacleBird, "ObstacleBird", Obstacle)
