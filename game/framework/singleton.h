#pragma once
// Singleton<T>: base of a scene component of which only one may exist. The first one to wake
// registers as Instance; a later one destroys its own object and leaves Instance alone. That
// object is then never enabled or started and gets no frame callback before it goes.

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace RuraDARizoravor::Utilities {

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() { return s_Instance.get(); }
  static bool InstanceExists() { return Instance() != nullptr; }

  // The creation step. Deriving classes call it first in their own Awake.
  void Awake() override {
    if (InstanceExists()) {
      engine::Destroy(&sceneObject());
      return;
    }
    s_Instance = static_cast<T*>(this);
  }

  // The destruction step.
  void OnDestroy() override {
    if (Instance() == this) s_Instance.reset();
  }

 private:
  // Weak, so the registration can never outlive the component.
  static inline engine::Ref<T> s_Instance;
};

}  // namespace RuraDARizoravor::Utilities
