/*
 * Moves a backdrop by an offset that grows with time and wraps at one tile length. Start remembers
 * the resting position, and Update places the object relative to it, so rounding errors do not add
 * up from frame to frame.
 */
#include "game/character/background.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

void Background::Start() {
  startPosition = transform().position();
  // The negated comparison also catches NaN, which a plain "<= 0" would let through.
  if (!(tileSizeZ > 0.0f))
    engine::Log::Error("Background: tileSizeZ must be above 0 (it is " + std::to_string(tileSizeZ) +
                           "); the backdrop stays where it is",
                       this);
}

void Background::Update() {
  if (!(tileSizeZ > 0.0f)) return;
  // In double: after hours of play a float product would no longer hold the fraction of a tile.
  double offset = std::fmod(engine::Time::TimeSinceStart() * static_cast<double>(scrollSpeed), tileSizeZ);
  // fmod keeps the sign of its first operand. A negative speed can give -3 with a tile of 10,
  // which becomes 7.
  if (offset < 0.0) offset += tileSizeZ;
  float scroll = static_cast<float>(offset);
  // Rounding to float can lift an offset just below the tile length to the length itself, which
  // shows the same picture as 0.
  if (scroll >= tileSizeZ) scroll = 0.0f;
  const engine::Vec3 direction = up ? engine::Vec3(0.0f, 1.0f, 0.0f) : engine::Vec3(-1.0f, 0.0f, 0.0f);
  transform().SetPosition(startPosition + scroll * direction);
}

void Background::Reflect(engine::TypeBuilder<Background>& t) {
  t.Field("scrollSpeed", &Background::scrollSpeed)
      .Field("tileSizeZ", &Background::tileSizeZ)
      .Field("up", &Background::up);
}

NIMBORA_REGISTER_COMPONENT(Background, "Background", engine::Component)
