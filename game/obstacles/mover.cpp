/*
 * Moves its object up along the world axis, whatever its own rotation, scaled by frame time: a
 * frame of 0.02 s moves it 0.2 units.
 */
#include "game/obstacles/mover.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/obstacles/orbo_gravity.h"

void Mover::Update() {
  transform().Translate(engine::Vec3(0.0f, 1.0f, 0.0f) * kSpeed * engine::Time::DeltaTime(),
                        engine::Space::World);
}

void Mover::Reflect(engine::TypeBuilder<Mover>& t) {
  t.Field("speed", &Mover::speed);
}

NIMBORA_REGISTER_COMPONENT(Mover, "Mover", engine::Component)
