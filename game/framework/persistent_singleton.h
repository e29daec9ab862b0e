#pragma once
// PersistentSingleton<T>: a Singleton whose object is kept across scene loads.

#include "game/framework/singleton.h"

namespace RuraDARizoravor::Utilities {

template <class T>
class PersistentSingleton : public Singleton<T> {
 public:
  // A duplicate is kept too: it is already scheduled for destruction at the end of the frame,
  // and a deriving class's own creation work still runs on it.
  void Awake() override {
    Singleton<T>::Awake();
    engine::Engine::Get().KeepAcrossLoads(this->sceneObject());
  }
};

}  // namespace RuraDARizoravor::Utilities
