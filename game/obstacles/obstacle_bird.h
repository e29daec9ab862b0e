#pragma once
// A bird that crosses the shaft from one side of its level part to the other, and keeps flying,
// unseen, once the character has struck it.

#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/obstacles/obstacle.h"

class ObstacleBird : public Obstacle {
  NIMBORA_COMPONENT(ObstacleBird)
 public:
  static constexpr float k_StartOffset = 20.0f;  // start distance from the part's centre line
  static constexpr float k_FlightSpeed = 8.5f;   // world units a second

  engine::Ref<engine::SpriteRenderer> birdSpriteRenderer;
  engine::Ref<engine::ParticleSystem> deadBirdParticle;

  void Spawn(TrackSegment* segment, float t) override;
  void Impacted() override;
  void Validate() const override;

  float SpawnPoint() const { return spawnPoint; }
  // -1: starts on the left and flies right; 1: starts on the right and flies left.
  int Direction() const { return direction; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<ObstacleBird>& t);

 private:
  float spawnPoint = k_StartOffset;
  int direction = 1;
};
