#pragma once
// The obstacle side of a growing line: when struck, the line's texture shows the strike.

#include <memory>
#include <vector>

#include "engine/reflect/type_registry.h"
#include "engine/render/line_renderer.h"
#include "engine/render/texture.h"
#include "game/obstacles/obstacle.h"

class ObstacleGrowing : public Obstacle {
  NIMBORA_COMPONENT(ObstacleGrowing)
 public:
  engine::Ref<engine::LineRenderer> line;
  std::vector<std::shared_ptr<engine::Texture>> mainTexture;  // 0 whole, 1 struck

  void Spawn(TrackSegment* segment, float t) override;
  void Impacted() override;
  void Validate() const override;

  void Awake() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<ObstacleGrowing>& t);
};
