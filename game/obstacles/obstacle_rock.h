#pragma once
// A rock in the shaft that cracks when the character strikes it.

#include <memory>
#include <vector>

#include "engine/reflect/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "game/obstacles/obstacle.h"

class ObstacleRock : public Obstacle {
  NIMBORA_COMPONENT(ObstacleRock)
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;  // 0 whole, 1 struck

  void Spawn(TrackSegment* segment, float t) override;
  void Impacted() override;
  void Validate() const override;

  void Awake() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<ObstacleRock>& t);
};
