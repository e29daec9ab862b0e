#pragma once
// Renderer: the base of everything drawn (sprites, lines, particles). It names a sorting layer
// and an order within it, and carries a material. Enabled renderers on active objects are
// collected by the render system each frame.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/sorting_layers.h"

namespace engine {

template <>
struct FieldTraits<SortingLayerName> : DefaultCopy<SortingLayerName> {
  static constexpr bool kHasRefs = false;
  static void Load(SortingLayerName& v, const nlohmann::json& j, LoadContext& ctx) {
    std::string name;
    FieldTraits<std::string>::Load(name, j, ctx);
    v = name;
  }
  static nlohmann::json Dump(const SortingLayerName& v) { return v.str(); }
  static void Remap(SortingLayerName&, const RefRemap&) {}
};

enum class RendererKind { Sprite, Line, Particles };

class Renderer : public Component {
  NIMBORA_COMPONENT(Renderer)
 public:
  SortingLayerName sortingLayerName;
  int sortingOrder = 0;
  std::shared_ptr<Material> sharedMaterial;

  virtual RendererKind kind() const = 0;

  // This renderer's own material, copied from the shared one on first use so that changes to it
  // touch no other renderer. A renderer without a material gets a plain white one.
  const std::shared_ptr<Material>& material();
  // Makes `m` this renderer's own material (changes through material() then reach `m`).
  void SetMaterial(std::shared_ptr<Material> m);

  // Position of the sorting layer from the back; an unknown name draws in "Default" and is
  // reported once. Asked for every renderer every frame: found again only after the name or
  // the list of layers changed.
  int SortingLayerIndex() const {
    if (m_indexNameChanges != sortingLayerName.changeCount() ||
        m_indexLayerChanges != SortingLayers::changeCount())
      FindSortingLayerIndex();
    return m_layerIndex;
  }

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<Renderer>& t) {
    t.Field("sortingLayerName", &Renderer::sortingLayerName)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("material", &Renderer::sharedMaterial);
  }

 private:
  const Material* m_ownMaterial = nullptr;  // the material this renderer made or was given as its own
  void FindSortingLayerIndex() const;

  // The name's and the layer list's change counts m_layerIndex was found at.
  mutable uint32_t m_indexNameChanges = 0;
  mutable uint32_t m_indexLayerChanges = 0;
  mutable int m_layerIndex = 0;
};

}  // namespace engine
