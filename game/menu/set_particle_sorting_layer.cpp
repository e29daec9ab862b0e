/*
 * On start, copies the authored layer name to the renderer of the particle effect on the same
 * object, once both the renderer and the layer are found. Either failure is logged and leaves the
 * renderer's layer as it was.
 */
#include "game/menu/set_particle_sorting_layer.h"

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting_layers.h"

void SetParticleSortingLayer::Start() {
  const engine::ParticleSystem* effect = GetComponent<engine::ParticleSystem>();
  engine::Renderer* renderer = effect ? effect->renderer() : nullptr;
  if (!renderer) {
    engine::Log::Error("SetParticleSortingLayer needs a particle effect with its renderer on its object",
                       this);
    return;
  }
  // A negative index means an unknown name, which must not reach the renderer.
  if (engine::SortingLayers::IndexOf(sortingLayerName) < 0) {
    engine::Log::Error("SetParticleSortingLayer: \"" + sortingLayerName + "\" is not a sorting layer", this);
    return;
  }
  renderer->sortingLayerName = sortingLayerName;
}

void SetParticleSortingLayer::Reflect(engine::TypeBuilder<SetParticleSortingLayer>& t) {
  t.Field("sortingLayerName", &SetParticleSortingLayer::sortingLayerName);
}

NIMBORA_REGISTER_COMPONENT(SetParticleSortingLayer, "SetParticleSortingLayer", engine::Component)
