#pragma once
// Builds object trees from content in two passes: first every object and component, then every
// field, so that a reference may point anywhere in the file, forward or back. The trees grow
// under a holder in the template store, where nothing wakes; the caller moves the finished roots
// out. Whatever is still under the holder when the builder goes is destroyed with it.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/reflect/load_context.h"

namespace engine {

class Component;
class SceneObject;
class TemplateLibrary;

class ObjectBuilder final : public LoadContext {
 public:
  ObjectBuilder(std::string file, nlohmann::json document, TemplateLibrary& templates);
  ~ObjectBuilder() override;
  ObjectBuilder(const ObjectBuilder&) = delete;
  ObjectBuilder& operator=(const ObjectBuilder&) = delete;

  const nlohmann::json& document() const { return m_document; }

  // Pass one: makes the object that `desc` (a part of document()) describes, with its
  // components and children, as a root of the file. Field values wait for pass two.
  SceneObject* CreateRoot(const nlohmann::json& desc);
  // Pass two: loads the fields of every component made so far, in the order they were made.
  void LoadFields();
  // The roots made so far, still under the holder.
  std::vector<SceneObject*> Roots() const;

  SceneObject* ResolveObject(const nlohmann::json& reference) override;

 private:
  struct PendingFields {
    Component* component;
    std::string objectPath;
    const nlohmann::json* fields;
  };

  SceneObject* CreateObject(const nlohmann::json& desc, SceneObject& parent, const std::string& parentPath);
  SceneObject* PlaceTemplate(const nlohmann::json& desc, SceneObject& parent);
  void ApplyProperties(const nlohmann::json& desc, SceneObject& object);
  void AddComponents(const nlohmann::json& list, SceneObject& object);
  void LoadComponentFields(const PendingFields& pending);
  SceneObject* ResolveTemplate(const std::string& name, const std::string& path);
  // Walks a '/'-separated path from a set of candidates; fails on a missing or ambiguous name.
  SceneObject* WalkPath(const std::vector<SceneObject*>& start, const std::string& path,
                        const std::string& shown);

  nlohmann::json m_document;
  TemplateLibrary& m_templates;
  Ref<SceneObject> m_holder;
  std::vector<PendingFields> m_pending;
};

}  // namespace engine
