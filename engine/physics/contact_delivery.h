#pragma once
// Hands a contact callback to every live component of an object. Callbacks may disable or
// destroy things: the walk stops when the object itself goes away. A callback that throws is
// logged and the others still get the contact.

#include "engine/core/callback_guard.h"
#include "engine/core/scene_object.h"

namespace engine {

template <class Hook>
void SendToObject(SceneObject& object, Hook&& hook) {
  const Ref<SceneObject> alive(&object);
  for (size_t i = 0; alive && i < object.components().size(); ++i) {
    Component& component = *object.components()[i];
    if (component.isActiveAndEnabled())
      GuardedCall(&component, "a contact callback", [&] { hook(component); });
  }
}

}  // namespace engine
