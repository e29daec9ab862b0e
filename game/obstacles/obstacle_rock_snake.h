#pragma once
// A rock with a snake on it: the snake bites once when the character enters its bite zone, and
// rock and snake show the strike when the character hits the rock.

#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/obstacles/obstacle.h"

class ObstacleRockSnake : public Obstacle {
  NIMBORA_COMPONENT(ObstacleRockSnake)
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::SpriteRenderer> snakeSpriteRenderer;
  engine::Ref<engine::ParticleSystem> deadSnakeParticle;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;  // 0 whole, 1 struck
  engine::Ref<engine::Animator> snakeBite;
  engine::Ref<engine::Collider2D> collider;  // the bite zone

  void Spawn(TrackSegment* segment, float t) override;
  void Impacted() override;
  void Validate() const override;
  // The character entered the bite zone: the snake bites, once per placement.
  void BiteMe();

  void Awake() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<ObstacleRockSnake>& t);

 private:
  int snakeBiteHash = 0;
  int m_BiteZoneLayer = 0;  // the zone's authored layer, given back after the handler moved it
};
