#include "engine/content/routine_host.h"

#include "engine/core/engine.h"

namespace engine {
namespace {

// Where the current engine keeps its host.
struct RoutineHostSlot : EngineSystem {
  Ref<RoutineHost> host;
};

}  // namespace

RoutineHost& RoutineHost::Instance() {
  Engine& engine = Engine::Get();
  RoutineHostSlot& slot = engine.GetSystem<RoutineHostSlot>();
  if (RoutineHost* host = slot.host.get();
      host && !host->IsDestroyPending() && !host->sceneObject().IsDestroyPending())
    return *host;
  // Made in the template store and moved straight to the kept objects, so no scene is touched.
  SceneObject* object = engine.CreateTemplateRoot(kObjectName);
  engine.MoveToRoot({object}, &engine.persistentScene());
  auto* host = object->AddComponent<RoutineHost>();
  slot.host = host;
  return *host;
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::RoutineHost, "RoutineHost", engine::Component)
