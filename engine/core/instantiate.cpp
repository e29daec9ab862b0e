/*
 * Copies an object hierarchy in passes: empty objects and components, then field values, then
 * references, then placement and activation. References may point anywhere in the tree, so every
 * copy has to be in the remap table before the first one is re-pointed. The free functions at the
 * end only choose the parent and placement arguments for the current engine.
 */
#include "engine/content/object_properties.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/reflect/type_registry.h"

namespace engine {
namespace {

// Recorded by the first pass so that the later ones needn't walk both trees side by side. The
// pointers own nothing.
struct ComponentPair {
  const Component* original;
  Component* copy;
};

}  // namespace

SceneObject* Engine::InstantiateTree(const SceneObject& original, Transform* parent, bool worldPositionStays,
                                     const Vec3* position, const Quat* rotation) {
  RefRemap remap;
  std::vector<ComponentPair> pairs;

  // 1. The bare hierarchy: names, tags, layers, flags, local placement, empty components.
  std::function<std::unique_ptr<SceneObject>(const SceneObject&)> clone =
      [&](const SceneObject& source) -> std::unique_ptr<SceneObject> {
    auto copy = std::unique_ptr<SceneObject>(new SceneObject(source.name()));
    for (const ObjectProperty& property : ObjectProperties()) property.copy(*copy, source);
    remap.Add(&source, copy.get());
    for (const auto& component : source.m_components) {
      const TypeInfo& type = component->GetType();
      // The copy goes without such a component. It gets no remap entry either, so references to it
      // aren't redirected.
      if (!type.create) {
        Log::Error("Can't copy component of type '" + type.name + "': it is not registered", component.get());
        continue;
      }
      std::unique_ptr<Component> made = type.create();
      made->m_object = copy.get();
      made->m_enabled = component->m_enabled;
      remap.Add(component.get(), made.get());
      pairs.push_back({component.get(), made.get()});
      copy->m_components.push_back(std::move(made));
    }
    for (const auto& child : source.m_children) {
      std::unique_ptr<SceneObject> childCopy = clone(*child);
      childCopy->m_parent = copy.get();
      copy->m_children.push_back(std::move(childCopy));
    }
    return copy;
  };
  std::unique_ptr<SceneObject> root = clone(original);

  // 2. Field values, then references into the original re-pointed into the copy.
  for (const ComponentPair& pair : pairs) CopyFields(*pair.copy, *pair.original);
  // Runs after CopyFields, which brings in references still aimed at the original. A listener
  // targeting a component inside the tree now targets its copy; one targeting a component outside
  // keeps it.
  for (const ComponentPair& pair : pairs) {
    pair.copy->GetType().ForEachField(*pair.copy, [&](const FieldInfo& field, void* self) {
      if (field.remap) field.remap(self, remap);
    });
  }

  // 3. Placement: the copy starts where the original is in the world (or at the given place).
  // Under a parent it goes straight there, so copying into a template touches no scene.
  SceneObject* raw = root.get();
  const Vec3 worldPosition = position ? *position : original.m_transform.position();
  const Quat worldRotation = rotation ? *rotation : original.m_transform.rotation();
  if (parent) {
    SceneObject& p = parent->sceneObject();
    raw->m_parent = &p;
    // Every object holds its own scene pointer and template flag, so the whole subtree takes them
    // from the parent.
    raw->ForEachInHierarchy([&](SceneObject& o) {
      o.m_scene = p.m_scene;
      o.m_isTemplate = p.m_isTemplate;
    });
    // Cloning is finished by now, so a parent inside the original doesn't end up copying the copy.
    p.m_children.push_back(std::move(root));
    // If none of these is given, the copied local placement stands, now relative to the new
    // parent.
    if (position || rotation || worldPositionStays) {
      raw->m_transform.SetPosition(worldPosition);
      raw->m_transform.SetRotation(worldRotation);
    }
  } else {
    Scene* scene = m_activeScene ? m_activeScene : &CreateScene("Untitled");
    raw->ForEachInHierarchy([&](SceneObject& o) { o.m_scene = scene; });
    scene->m_roots.push_back(std::move(root));
    // The original may be a child, whose local placement would be wrong for a root: local (1,0,0)
    // under an unrotated, unscaled parent at (10,0,0) becomes (11,0,0) here.
    raw->m_transform.SetPosition(worldPosition);
    raw->m_transform.SetRotation(worldRotation);
  }
  // Last, so that whatever wakes finds its fields, references, scene and placement set.
  raw->RefreshActivation();
  return raw;
}

SceneObject* Instantiate(const SceneObject& original) {
  return Engine::Get().InstantiateTree(original, nullptr, false, nullptr, nullptr);
}

// With a null parent the flag has no effect: the copy becomes a root at the original's world
// placement.
SceneObject* Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
  return Engine::Get().InstantiateTree(original, parent, worldPositionStays, nullptr, nullptr);
}

// Position and rotation are in world space, even under a parent.
SceneObject* Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                         Transform* parent) {
  return Engine::Get().InstantiateTree(original, parent, true, &position, &rotation);
}

}  // namespace engine
