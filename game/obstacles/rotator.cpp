/*
 * Resets the spin object's rotation to identity on each update, as long as this component's own
 * object has a parent.
 */
#include "game/obstacles/rotator.h"

void Rotator::Update() {
  if (transform().parent() && spinObject) spinObject->transform().SetRotation(engine::IdentityRotation());
}

void Rotator::Reflect(engine::TypeBuilder<Rotator>& t) {
  t.Field("spinObject", &Rotator::spinObject).Field("speed", &Rotator::speed);
}

NIMBORA_REGISTER_COMPONENT(Rotator, "Rotator", engine::Component)
