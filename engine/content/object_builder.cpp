#include "engine/content/object_builder.h"

#include <array>
#include <string_view>

#include "engine/content/json_file.h"
#include "engine/content/layers.h"
#include "engine/content/template_library.h"
#include "engine/core/engine.h"
#include "engine/reflect/type_registry.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 10> kObjectKeys = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "template"};
constexpr std::array<std::string_view, 3> kComponentKeys = {"type", "enabled", "fields"};

template <size_t N>
bool IsOneOf(std::string_view key, const std::array<std::string_view, N>& keys) {
  for (std::string_view k : keys)
    if (k == key) return true;
  return false;
}

template <size_t N>
std::string KeyList(const std::array<std::string_view, N>& keys) {
  std::string text;
  for (std::string_view k : keys) text += (text.empty() ? "" : ", ") + std::string(k);
  return text;
}

std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

std::string JoinPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

}  // namespace

ObjectBuilder::ObjectBuilder(std::string file, nlohmann::json document, TemplateLibrary& templates)
    : m_document(std::move(document)), m_templates(templates) {
  this->file = std::move(file);
  // The holder has no name, so that paths of objects under construction read "/Root/Child".
  m_holder = Engine::Get().CreateTemplateRoot("");
}

ObjectBuilder::~ObjectBuilder() {
  if (SceneObject* holder = m_holder.get()) Engine::Get().DestroyTemplate(*holder);
}

std::vector<SceneObject*> ObjectBuilder::Roots() const {
  std::vector<SceneObject*> roots;
  if (SceneObject* holder = m_holder.get())
    for (const auto& child : holder->children()) roots.push_back(child.get());
  return roots;
}

SceneObject* ObjectBuilder::CreateRoot(const nlohmann::json& spec) {
  return CreateObject(spec, *m_holder, "");
}

SceneObject* ObjectBuilder::CreateObject(const nlohmann::json& spec, SceneObject& parent,
                                         const std::string& parentPath) {
  objectPath = JoinPath(parentPath, "(unnamed)");
  fieldPath.clear();
  if (!spec.is_object()) Fail("expected an object description, found " + spec.dump());
  if (spec.contains("name")) {
    FieldScope scope(*this, "name");
    const nlohmann::json& name = spec["name"];
    if (!name.is_string() || name.get<std::string>().empty()) Fail("expected a name, found " + name.dump());
    if (name.get<std::string>().find('/') != std::string::npos) Fail("a name may not contain '/'");
    objectPath = JoinPath(parentPath, name.get<std::string>());
  }
  for (const auto& [key, value] : spec.items()) {
    if (IsOneOf(key, kObjectKeys)) continue;
    FieldScope scope(*this, key);
    Fail("unknown key (an object has " + KeyList(kObjectKeys) + ")");
  }

  SceneObject* object = nullptr;
  if (spec.contains("template")) {
    object = PlaceTemplate(spec, parent);
    if (!spec.contains("name")) objectPath = JoinPath(parentPath, object->name());
  } else {
    if (!spec.contains("name")) Fail("an object needs a \"name\" (or a \"template\" to copy)");
    object = Engine::Get().CreateTemplateRoot(spec["name"].get<std::string>());
    object->transform().SetParent(&parent.transform(), false);
  }
  ApplyProperties(spec, *object);

  if (spec.contains("components")) AddComponents(spec["components"], *object);
  if (spec.contains("children")) {
    const nlohmann::json& children = spec["children"];
    if (!children.is_array()) {
      FieldScope scope(*this, "children");
      Fail("expected a list of objects, found " + children.dump());
    }
    const std::string path = objectPath;
    for (const nlohmann::json& child : children) CreateObject(child, *object, path);
    objectPath = path;
  }
  return object;
}

SceneObject* ObjectBuilder::PlaceTemplate(const nlohmann::json& spec, SceneObject& parent) {
  FieldScope scope(*this, "template");
  const nlohmann::json& name = spec["template"];
  if (!name.is_string()) Fail("expected a template name, found " + name.dump());
  const std::string templateName = name.get<std::string>();
  if (!IsValidContentName(templateName)) Fail("'" + templateName + "' is not a valid template name");
  const TemplateLibrary::State state = m_templates.StateOf(templateName);
  if (state == TemplateLibrary::State::Creating || state == TemplateLibrary::State::Loading)
    Fail("template '" + templateName + "' places a copy of itself (directly or through other templates)");
  SceneObject& original = m_templates.Find(templateName);
  // A real copy: references inside the template now point into the copy, others are kept.
  return Engine::Get().InstantiateTree(original, &parent.transform(), false, nullptr, nullptr);
}

namespace {

Vec3 ReadVector(const nlohmann::json& value, LoadContext& ctx, bool scalarMeansUniform, float missingZ) {
  if (scalarMeansUniform && value.is_number()) return Vec3(value.get<float>());
  if (!value.is_array() || value.size() < 2 || value.size() > 3)
    ctx.Fail(std::string("expected [x, y] or [x, y, z]") + (scalarMeansUniform ? " or a number" : "") +
             ", found " + value.dump());
  for (const auto& item : value)
    if (!item.is_number()) ctx.Fail("expected numbers, found " + value.dump());
  return Vec3(value[0].get<float>(), value[1].get<float>(),
              value.size() == 3 ? value[2].get<float>() : missingZ);
}

}  // namespace

void ObjectBuilder::ApplyProperties(const nlohmann::json& spec, SceneObject& object) {
  if (spec.contains("name")) object.SetName(spec["name"].get<std::string>());
  if (spec.contains("tag")) {
    FieldScope scope(*this, "tag");
    const nlohmann::json& tag = spec["tag"];
    if (!tag.is_string() || tag.get<std::string>().empty()) Fail("expected a tag, found " + tag.dump());
    object.SetTag(tag.get<std::string>());
  }
  if (spec.contains("layer")) {
    FieldScope scope(*this, "layer");
    const nlohmann::json& layer = spec["layer"];
    if (layer.is_number_integer()) {
      const int number = layer.get<int>();
      if (number < 0 || number >= Layers::kCount)
        Fail("expected a layer from 0 to 31, found " + layer.dump());
      object.SetLayer(number);
    } else if (layer.is_string()) {
      const int number = Layers::NameToLayer(layer.get<std::string>());
      if (number < 0) Fail("no layer is named " + layer.dump());
      object.SetLayer(number);
    } else {
      Fail("expected a layer number or name, found " + layer.dump());
    }
  }
  if (spec.contains("active")) {
    FieldScope scope(*this, "active");
    if (!spec["active"].is_boolean()) Fail("expected true or false, found " + spec["active"].dump());
    object.SetActive(spec["active"].get<bool>());
  }
  Transform& t = object.transform();
  if (spec.contains("position")) {
    FieldScope scope(*this, "position");
    t.SetLocalPosition(ReadVector(spec["position"], *this, false, 0.0f));
  }
  if (spec.contains("rotation")) {
    FieldScope scope(*this, "rotation");
    const nlohmann::json& rotation = spec["rotation"];
    if (rotation.is_number()) {
      t.SetLocalRotation(EulerDegrees(0, 0, rotation.get<float>()));
    } else {
      if (!rotation.is_array() || rotation.size() != 3)
        Fail("expected degrees about z or [x, y, z] in degrees, found " + rotation.dump());
      t.SetLocalRotation(EulerDegrees(ReadVector(rotation, *this, false, 0.0f)));
    }
  }
  if (spec.contains("scale")) {
    FieldScope scope(*this, "scale");
    t.SetLocalScale(ReadVector(spec["scale"], *this, true, 1.0f));
  }
}

void ObjectBuilder::AddComponents(const nlohmann::json& list, SceneObject& object) {
  if (!list.is_array()) {
    FieldScope scope(*this, "components");
    Fail("expected a list of components, found " + list.dump());
  }
  for (size_t i = 0; i < list.size(); ++i) {
    FieldScope scope(*this, "components[" + std::to_string(i) + "]");
    const nlohmann::json& spec = list[i];
    if (!spec.is_object()) Fail("expected a component {\"type\": ...}, found " + spec.dump());
    for (const auto& [key, value] : spec.items()) {
      if (IsOneOf(key, kComponentKeys)) continue;
      FieldScope keyScope(*this, key);
      Fail("unknown key (a component has " + KeyList(kComponentKeys) + ")");
    }
    const TypeInfo* type = nullptr;
    {
      FieldScope typeScope(*this, "type");
      if (!spec.contains("type") || !spec["type"].is_string()) Fail("expected the name of a component type");
      const std::string typeName = spec["type"].get<std::string>();
      type = TypeRegistry::Find(typeName);
      if (!type) Fail("unknown component type '" + typeName + "'");
      if (!type->create) Fail("component type '" + typeName + "' cannot be made (it is abstract)");
    }
    Component* component = object.AddComponent(*type);
    if (spec.contains("enabled")) {
      FieldScope enabledScope(*this, "enabled");
      if (!spec["enabled"].is_boolean()) Fail("expected true or false, found " + spec["enabled"].dump());
      component->SetEnabled(spec["enabled"].get<bool>());
    }
    if (spec.contains("fields")) {
      FieldScope fieldsScope(*this, "fields");
      if (!spec["fields"].is_object())
        Fail("expected an object of field values, found " + spec["fields"].dump());
      m_pending.push_back({component, objectPath, &spec["fields"]});
    }
  }
}

void ObjectBuilder::LoadFields() {
  // Fields may load templates on the way, which may add to nothing here: walk by index anyway.
  for (size_t i = 0; i < m_pending.size(); ++i) LoadComponentFields(m_pending[i]);
  m_pending.clear();
}

void ObjectBuilder::LoadComponentFields(const PendingFields& pending) {
  objectPath = pending.objectPath;
  fieldPath.clear();
  Component& component = *pending.component;
  const TypeInfo& type = component.GetType();
  FieldScope typeScope(*this, type.name);
  for (const auto& [key, value] : pending.fields->items()) {
    const FieldInfo* field = nullptr;
    const TypeInfo* level = nullptr;
    for (const TypeInfo* t = &type; t && !field; t = t->base) {
      for (const FieldInfo& f : t->fields) {
        if (f.name == key) {
          field = &f;
          level = t;
          break;
        }
      }
    }
    if (!field) {
      FieldScope keyScope(*this, key);
      Fail("no such field on " + type.name);
    }
    try {
      field->load(level->self(&component), value, *this);
    } catch (const ContentError&) {
      throw;
    } catch (const std::exception& e) {
      // A value that a field's own reader did not foresee still names where it is.
      FieldScope keyScope(*this, key);
      Fail(std::string("cannot load ") + value.dump() + ": " + e.what());
    }
  }
}

SceneObject* ObjectBuilder::ResolveObject(const nlohmann::json& reference) {
  if (reference.is_null()) return nullptr;
  if (reference.is_string()) {
    const std::string text = reference.get<std::string>();
    if (!text.empty() && text.front() == '@') {
      const std::string rest = text.substr(1);
      const size_t slash = rest.find('/');
      return ResolveTemplate(rest.substr(0, slash), slash == std::string::npos ? "" : rest.substr(slash + 1));
    }
    if (text.empty()) Fail("expected a path like \"Root/Child\", found an empty text");
    return WalkPath(Roots(), text, text);
  }
  if (reference.is_object() && reference.contains("template")) {
    for (const auto& [key, value] : reference.items())
      if (key != "template" && key != "path")
        Fail("a template reference has \"template\" and \"path\", not \"" + key + "\"");
    const nlohmann::json& name = reference["template"];
    if (!name.is_string()) Fail("expected a template name, found " + name.dump());
    std::string path;
    if (reference.contains("path")) {
      if (!reference["path"].is_string()) Fail("expected a path, found " + reference["path"].dump());
      path = reference["path"].get<std::string>();
    }
    return ResolveTemplate(name.get<std::string>(), path);
  }
  Fail(
      "expected a reference (\"Root/Child\", \"@Template\", \"@Template/Child\" or {\"template\": "
      "\"Name\"}), found " +
      reference.dump());
}

SceneObject* ObjectBuilder::ResolveTemplate(const std::string& name, const std::string& path) {
  if (!IsValidContentName(name)) Fail("'" + name + "' is not a valid template name");
  if (m_templates.StateOf(name) == TemplateLibrary::State::Creating)
    Fail("template '" + name +
         "' is referred to by a copy placed inside it (place it, or refer to it, not both)");
  SceneObject& root = m_templates.Find(name);
  if (path.empty()) return &root;
  std::vector<SceneObject*> children;
  for (const auto& child : root.children()) children.push_back(child.get());
  return WalkPath(children, path, "@" + name + "/" + path);
}

SceneObject* ObjectBuilder::WalkPath(const std::vector<SceneObject*>& start, const std::string& path,
                                     const std::string& shown) {
  std::vector<SceneObject*> candidates = start;
  SceneObject* found = nullptr;
  for (const std::string& part : SplitPath(path)) {
    if (part.empty()) Fail("the path \"" + shown + "\" has an empty name in it");
    found = nullptr;
    for (SceneObject* candidate : candidates) {
      if (candidate->name() != part) continue;
      if (found)
        Fail("the path \"" + shown + "\" is ambiguous: more than one object is named '" + part + "' there");
      found = candidate;
    }
    if (!found) Fail("no object at \"" + shown + "\" (nothing named '" + part + "' there)");
    candidates.clear();
    for (const auto& child : found->children()) candidates.push_back(child.get());
  }
  return found;
}

}  // namespace engine
