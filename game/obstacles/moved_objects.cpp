#include "game/obstacles/moved_objects.h"

void MovedObjects::Awake() {
  startPosition = kStartPosition;
  colliders.clear();
  for (const auto& part : objectsPart) {
    if (!part) continue;
    // A bite zone usually sits on a child of the snake's object, and may be hidden now.
    for (engine::Collider2D* collider : part->GetComponentsInChildren<engine::Collider2D>(true))
      colliders.push_back(collider);
  }
}

void MovedObjects::OnEnable() {
  // Local, so that the group resets inside the level part that carries it.
  transform().SetLocalPosition(engine::Vec3(startPosition, 0.0f));
  for (const auto& part : objectsPart)
    if (part) part->SetActive(true);
  for (const auto& collider : colliders)
    if (collider && !collider->isActiveAndEnabled() && collider->CompareTag(kBiteZoneTag))
      collider->SetEnabled(true);
}

void MovedObjects::Reflect(engine::TypeBuilder<MovedObjects>& t) {
  t.Field("objectsPart", &MovedObjects::objectsPart);
}

NIMBORA_REGISTER_COMPONENT(MovedObjects, "MovedObjects", engine::Component)
