#pragma once
// ParallaxLayer: a layer of scenery that rises with the dive at its own share of the world's speed,
// so that far layers crawl and near ones keep up with the level. Its art repeats every
// `tileLength` units upward, and the layer steps back by that much whenever it has risen that far,
// so it never runs out. While the world stands (menus, the countdown), the layer stands too.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/type_registry.h"

class ParallaxLayer : public engine::Component {
  NIMBORA_COMPONENT(ParallaxLayer)
 public:
  float worldFraction = 1.0f;  // 1: with the level parts; 0: fixed to the view
  float tileLength = 0.0f;     // the art's vertical period; above 0

  // How far the layer has risen from where it began, in [0, tileLength).
  float offset() const { return m_offset; }

  void Start() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<ParallaxLayer>& t);

 private:
  engine::Vec3 m_start{0.0f};
  float m_offset = 0.0f;
};
