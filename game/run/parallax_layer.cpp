#include "game/run/parallax_layer.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/run/level_manager_dive.h"

void ParallaxLayer::Start() {
  m_start = transform().localPosition();
  if (!(tileLength > 0.0f))
    engine::Log::Error("ParallaxLayer: tileLength must be above 0 (it is " + std::to_string(tileLength) +
                           "); the layer stays where it is",
                       this);
}

void ParallaxLayer::Update() {
  const LevelManagerDive* run = LevelManagerDive::Instance();
  if (!(tileLength > 0.0f) || !run || !run->IsMoving()) return;
  // The same frame time the level parts rise by, so that a layer at fraction 1 keeps pace exactly.
  m_offset += run->Speed() * worldFraction * engine::Time::SmoothDeltaTime();
  m_offset = std::fmod(m_offset, tileLength);
  if (m_offset < 0.0f) m_offset += tileLength;
  transform().SetLocalPosition(m_start + engine::Vec3(0.0f, m_offset, 0.0f));
}

void ParallaxLayer::Reflect(engine::TypeBuilder<ParallaxLayer>& t) {
  t.Field("worldFraction", &ParallaxLayer::worldFraction).Field("tileLength", &ParallaxLayer::tileLength);
}

NIMBORA_REGISTER_COMPONENT(ParallaxLayer, "ParallaxLayer", engine::Component)
