/*
 * Turns a content document into object trees under a holder object. CreateRoot descends through
 * the description, placing template copies, applying properties and adding components, while field
 * values are only queued in m_pending. LoadFields then works through that queue, and ResolveObject
 * finds the objects that references name, starting from the roots or from a template. Create all
 * roots before calling LoadFields, or references to later ones find nothing. The inherited
 * objectPath and fieldPath are the position that errors report, so the steps keep them up to date
 * as they go.
 */
#include "engine/content/object_builder.h"

#include <string_view>

#include "engine/content/json_file.h"
#include "engine/content/object_properties.h"
#include "engine/content/template_library.h"
#include "engine/core/engine.h"
#include "engine/reflect/key_check.h"
#include "engine/reflect/type_registry.h"

namespace engine {
namespace {

// name, then the properties of the table in their order, then what an object holds.
const KeyList& ObjectKeys() {
  // Built once from the property table, so a property added there is accepted as a key here
  // without a second edit.
  static const KeyList keys = [] {
    KeyList k = {"name"};
    for (const ObjectProperty& property : ObjectProperties()) k.push_back(property.key);
    k.insert(k.end(), {"components", "children", "template"});
    return k;
  }();
  return keys;
}

// Empty parts are kept so that WalkPath can refuse them: "a//b" gives "a", "" and "b", and "a/"
// ends with an empty part.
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

// Needs a current Engine both here and in the destructor, because the holder is created and
// destroyed through Engine::Get().
ObjectBuilder::ObjectBuilder(std::string file, nlohmann::json document, TemplateLibrary& templates)
    : m_document(std::move(document)), m_templates(templates) {
  // `this->` reaches the inherited member, which the parameter of the same name hides.
  this->file = std::move(file);
  // The holder has no name, so that paths of objects under construction read "/Root/Child".
  m_holder = Engine::Get().CreateTemplateRoot("");
}

ObjectBuilder::~ObjectBuilder() {
  if (SceneObject* holder = m_holder.get()) Engine::Get().DestroyTemplate(*holder);
}

// Read from the holder each time, so a root that has been moved out is no longer listed, and paths
// in references no longer reach it. Load the fields before moving roots.
std::vector<SceneObject*> ObjectBuilder::Roots() const {
  std::vector<SceneObject*> roots;
  if (SceneObject* holder = m_holder.get())
    for (const auto& child : holder->children()) roots.push_back(child.get());
  return roots;
}

SceneObject* ObjectBuilder::CreateRoot(const nlohmann::json& desc) {
  return CreateObject(desc, *m_holder, "");
}

SceneObject* ObjectBuilder::CreateObject(const nlohmann::json& desc, SceneObject& parent,
                                         const std::string& parentPath) {
  // Stands in until the name has been checked, so an early error under "Root" reports
  // "Root/(unnamed)". A template copy without a name of its own gets the copied name further down.
  objectPath = JoinPath(parentPath, "(unnamed)");
  fieldPath.clear();
  if (!desc.is_object()) Fail("expected an object description, found " + desc.dump());
  if (desc.contains("name")) {
    FieldScope scope(*this, "name");
    const nlohmann::json& name = desc["name"];
    if (!name.is_string() || name.get<std::string>().empty()) Fail("expected a name, found " + name.dump());
    // '/' separates the parts of a reference, so an object named "a/b" could never be reached: the
    // path would mean b inside a.
    if (name.get<std::string>().find('/') != std::string::npos) Fail("a name may not contain '/'");
    objectPath = JoinPath(parentPath, name.get<std::string>());
  }
  CheckKeys(desc, ObjectKeys(), *this);

  SceneObject* object = nullptr;
  if (desc.contains("template")) {
    object = PlaceTemplate(desc, parent);
    if (!desc.contains("name")) objectPath = JoinPath(parentPath, object->name());
  } else {
    if (!desc.contains("name")) Fail("an object needs a \"name\" (or a \"template\" to copy)");
    object = Engine::Get().CreateTemplateRoot(desc["name"].get<std::string>());
    object->transform().SetParent(&parent.transform(), false);
  }
  // Runs after both branches, so properties in the description override those copied from a
  // template. Components and children listed below are likewise added to what the copy already
  // has.
  ApplyProperties(desc, *object);

  if (desc.contains("components")) AddComponents(desc["components"], *object);
  if (desc.contains("children")) {
    const nlohmann::json& children = desc["children"];
    if (!children.is_array()) {
      FieldScope scope(*this, "children");
      Fail("expected a list of objects, found " + children.dump());
    }
    // A copy is needed because each child overwrites objectPath. Passing objectPath itself would
    // make the child's parentPath refer to the very string it is changing.
    const std::string path = objectPath;
    for (const nlohmann::json& child : children) CreateObject(child, *object, path);
    objectPath = path;
  }
  return object;
}

SceneObject* ObjectBuilder::PlaceTemplate(const nlohmann::json& desc, SceneObject& parent) {
  FieldScope scope(*this, "template");
  const nlohmann::json& name = desc["template"];
  if (!name.is_string()) Fail("expected a template name, found " + name.dump());
  const std::string templateName = name.get<std::string>();
  if (!IsValidContentName(templateName)) Fail("'" + templateName + "' is not a valid template name");
  // Checked before Find, so a template that places itself fails here instead of building without
  // end. If A places B and B places A, the inner placement finds A still unfinished.
  const TemplateLibrary::State state = m_templates.StateOf(templateName);
  if (state == TemplateLibrary::State::Creating || state == TemplateLibrary::State::Loading)
    Fail("template '" + templateName + "' places a copy of itself (directly or through other templates)");
  SceneObject& original = m_templates.Find(templateName);
  // A real copy: references inside the template now point into the copy, others are kept.
  return Engine::Get().InstantiateTree(original, &parent.transform(), false, nullptr, nullptr);
}

// CreateObject has already checked the name. For a template copy this replaces the name it was
// copied with.
void ObjectBuilder::ApplyProperties(const nlohmann::json& desc, SceneObject& object) {
  if (desc.contains("name")) object.SetName(desc["name"].get<std::string>());
  // Walks the table and not the description, so properties are applied in the table's order,
  // whatever their order in the file.
  for (const ObjectProperty& property : ObjectProperties()) {
    const auto it = desc.find(property.key);
    if (it == desc.end()) continue;
    FieldScope scope(*this, std::string(property.key));
    property.read(object, *it, *this);
  }
}

void ObjectBuilder::AddComponents(const nlohmann::json& list, SceneObject& object) {
  if (!list.is_array()) {
    FieldScope scope(*this, "components");
    Fail("expected a list of components, found " + list.dump());
  }
  for (size_t i = 0; i < list.size(); ++i) {
    FieldScope scope(*this, "components[" + std::to_string(i) + "]");
    const nlohmann::json& desc = list[i];
    if (!desc.is_object()) Fail("expected a component {\"type\": ...}, found " + desc.dump());
    CheckKeys(desc, {"type", "enabled", "fields"}, *this);
    const TypeInfo* type = nullptr;
    {
      // The block ends this scope before "enabled" and "fields" are read; otherwise their errors
      // would be reported under "type".
      FieldScope typeScope(*this, "type");
      if (!desc.contains("type") || !desc["type"].is_string()) Fail("expected the name of a component type");
      const std::string typeName = desc["type"].get<std::string>();
      type = TypeRegistry::Find(typeName);
      if (!type) Fail("unknown component type '" + typeName + "'");
      // A type without a create function is refused before AddComponent is asked to make one.
      if (!type->create) Fail("component type '" + typeName + "' cannot be made (it is abstract)");
    }
    Component* component = object.AddComponent(*type);
    if (desc.contains("enabled")) {
      FieldScope enabledScope(*this, "enabled");
      if (!desc["enabled"].is_boolean()) Fail("expected true or false, found " + desc["enabled"].dump());
      component->SetEnabled(desc["enabled"].get<bool>());
    }
    if (desc.contains("fields")) {
      FieldScope fieldsScope(*this, "fields");
      if (!desc["fields"].is_object())
        Fail("expected an object of field values, found " + desc["fields"].dump());
      // Keeps a pointer into the document instead of a copy, which is why `desc` must be part of
      // document() and m_document must not change before LoadFields. The path is copied, since
      // objectPath moves on to other objects.
      m_pending.push_back({component, objectPath, &desc["fields"]});
    }
  }
}

void ObjectBuilder::LoadFields() {
  // Fields may load templates on the way, which may add to nothing here: walk by index anyway.
  for (size_t i = 0; i < m_pending.size(); ++i) LoadComponentFields(m_pending[i]);
  // Emptied so that a later call loads only the components made since this one.
  m_pending.clear();
}

void ObjectBuilder::LoadComponentFields(const PendingFields& pending) {
  // Pass one left the position at the last object it made, so it is set back to the one that owns
  // this component.
  objectPath = pending.objectPath;
  fieldPath.clear();
  Component& component = *pending.component;
  const TypeInfo& type = component.GetType();
  FieldScope typeScope(*this, type.name);
  for (const auto& [key, value] : pending.fields->items()) {
    const FieldInfo* field = nullptr;
    const TypeInfo* level = nullptr;
    // Searches from the component's own type up through its bases and stops at the first match, so
    // a field of a derived type wins over one of the same name in a base.
    for (const TypeInfo* t = &type; t && !field; t = t->base) {
      for (const FieldInfo& f : t->fields) {
        if (f.name == key) {
          field = &f;
          // Remembers which type declares the field: its loader is given the pointer from that
          // type's self(), not from the component's own type.
          level = t;
          break;
        }
      }
    }
    if (!field) FailUnknownKey(key, type.FieldNames(), *this);
    try {
      field->load(level->self(&component), value, *this);
    } catch (const ContentError&) {
      // Passed on unchanged, as it already carries its position; the handler below would wrap it
      // in a second message.
      throw;
    } catch (const std::exception& e) {
      // A value that a field's own reader did not foresee still names where it is.
      FieldScope keyScope(*this, key);
      Fail(std::string("cannot load ") + value.dump() + ": " + e.what());
    }
  }
}

// Null means no object. Text is a path from this file's roots unless it starts with '@', which
// names a template, so a root whose own name starts with '@' cannot be reached by text. The object
// form names a template and, if wanted, a path inside it.
SceneObject* ObjectBuilder::ResolveObject(const nlohmann::json& reference) {
  if (reference.is_null()) return nullptr;
  if (reference.is_string()) {
    const std::string text = reference.get<std::string>();
    if (!text.empty() && text.front() == '@') {
      const std::string rest = text.substr(1);
      const size_t slash = rest.find('/');
      // "@Coin/Body" leaves "Coin/Body" with the slash at 4, giving "Coin" and "Body". "@Coin" has
      // no slash, so the whole rest is the name and the path is empty. A lone "@" gives an empty
      // name, which ResolveTemplate refuses.
      return ResolveTemplate(rest.substr(0, slash), slash == std::string::npos ? "" : rest.substr(slash + 1));
    }
    if (text.empty()) Fail("expected a path like \"Root/Child\", found an empty text");
    return WalkPath(Roots(), text, text);
  }
  if (reference.is_object() && reference.contains("template")) {
    CheckKeys(reference, {"template", "path"}, *this);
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

// Returns an object of the template itself, not of a copy. Only the Creating state is refused
// here, while PlaceTemplate refuses Loading too: fields may therefore refer to a template whose
// own fields are still being loaded, such as the one they belong to.
SceneObject* ObjectBuilder::ResolveTemplate(const std::string& name, const std::string& path) {
  if (!IsValidContentName(name)) Fail("'" + name + "' is not a valid template name");
  if (m_templates.StateOf(name) == TemplateLibrary::State::Creating)
    Fail("template '" + name +
         "' is referred to by a copy placed inside it (place it, or refer to it, not both)");
  SceneObject& root = m_templates.Find(name);
  if (path.empty()) return &root;
  std::vector<SceneObject*> children;
  // The template's name already stands for its root, so the path begins among the root's children:
  // "@Coin/Body" looks for Body directly below it.
  for (const auto& child : root.children()) children.push_back(child.get());
  return WalkPath(children, path, "@" + name + "/" + path);
}

// Goes down one level per part: for "Root/Child" it finds Root among the candidates, then takes
// Root's children as the next candidates and finds Child there. `shown` is the reference as errors
// should print it, with the template prefix where there is one.
SceneObject* ObjectBuilder::WalkPath(const std::vector<SceneObject*>& start, const std::string& path,
                                     const std::string& shown) {
  std::vector<SceneObject*> candidates = start;
  SceneObject* found = nullptr;
  for (const std::string& part : SplitPath(path)) {
    if (part.empty()) Fail("the path \"" + shown + "\" has an empty name in it");
    found = nullptr;
    for (SceneObject* candidate : candidates) {
      if (candidate->name() != part) continue;
      // The loop goes on after a match to notice a second one. Equal names matter only on the
      // levels the path passes through; elsewhere siblings may share a name.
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
