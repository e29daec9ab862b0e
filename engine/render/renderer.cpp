#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"

namespace engine {

const std::shared_ptr<Material>& Renderer::material() {
  // Assigning another sharedMaterial from outside makes the addresses differ, so the next call
  // copies again.
  if (!sharedMaterial || sharedMaterial.get() != m_ownMaterial) {
    auto own = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    if (own->name.empty()) own->name = "Default";
    own->isInstance = true;
    sharedMaterial = std::move(own);
    m_ownMaterial = sharedMaterial.get();
  }
  return sharedMaterial;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  sharedMaterial = std::move(m);
  m_ownMaterial = sharedMaterial.get();
}

void Renderer::FindSortingLayerIndex() const {
  m_indexNameChanges = sortingLayerName.changeCount();
  m_indexLayerChanges = SortingLayers::changeCount();
  const int index = SortingLayers::IndexOf(sortingLayerName.str());
  if (index < 0)
    Log::Error("Unknown sorting layer '" + sortingLayerName.str() + "', drawing in 'Default'", this);
  m_layerIndex = index < 0 ? SortingLayers::IndexOf("Default") : index;
}

void Renderer::OnEnable() {
  Engine::Get().GetSystem<RenderSystem>().Register(*this);
}
void Renderer::OnDisable() {
  Engine::Get().GetSystem<RenderSystem>().Unregister(*this);
}

}  // namespace engine

NIMBORA_REGISTER_COMPONENT(engine::Renderer, "Renderer", engine::Component)
