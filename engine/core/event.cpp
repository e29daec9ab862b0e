/*
 * Turns the content listeners of an event from JSON into resolved component references and back.
 * Loading checks every entry against the scene and the type registry, so a wrong path, component
 * or operation is reported then and not when the event is invoked.
 */
#include "engine/core/event.h"

#include "engine/core/scene_object.h"

namespace engine::event_detail {

void LoadListeners(std::vector<ContentListener>& out, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail("expected a list of listeners, found " + j.dump());
  // Cleared only after the list check, so input that is no list leaves the old listeners in place,
  // while a bad entry further on leaves those already read.
  out.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    FieldScope scope(ctx, "[" + std::to_string(i) + "]");
    const nlohmann::json& item = j[i];
    if (!item.is_object() || !item.contains("target") || !item.contains("component") ||
        !item.contains("operation"))
      ctx.Fail("a listener needs \"target\", \"component\" and \"operation\"");
    if (!item["component"].is_string() || !item["operation"].is_string())
      ctx.Fail("\"component\" and \"operation\" must be texts");
    SceneObject* object = ctx.ResolveObject(item["target"]);
    // The checks here rely on Fail not returning: object, type and op are used unguarded
    // afterwards.
    if (!object) ctx.Fail("no object at " + item["target"].dump());
    const std::string typeName = item["component"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) ctx.Fail("unknown component type '" + typeName + "'");
    Component* component = object->GetComponent(*type);
    if (!component) ctx.Fail("object '" + object->Path() + "' has no component " + typeName);
    const std::string operation = item["operation"].get<std::string>();
    const OperationInfo* op = type->FindOperation(operation);
    if (!op) ctx.Fail("component " + typeName + " has no operation '" + operation + "'");
    // An entry without an argument passes here; the event's own value is checked on each invoke
    // instead.
    if (item.contains("argument") && op->accepts && !op->accepts(item["argument"]))
      ctx.Fail("operation '" + operation + "' of " + typeName + " cannot take the argument " +
               item["argument"].dump());
    ContentListener listener;
    listener.target = component;
    listener.operation = operation;
    if (item.contains("argument")) listener.argument = item["argument"];
    out.push_back(std::move(listener));
  }
}

nlohmann::json DumpListeners(const std::vector<ContentListener>& listeners) {
  nlohmann::json out = nlohmann::json::array();
  for (const ContentListener& l : listeners) {
    nlohmann::json item;
    // A target that is gone gives null for both keys, but the entry keeps its place and operation.
    item["target"] = l.target ? nlohmann::json(l.target->sceneObject().Path()) : nlohmann::json(nullptr);
    item["component"] = l.target ? nlohmann::json(l.target->GetType().name) : nlohmann::json(nullptr);
    item["operation"] = l.operation;
    // Left out when null, which on loading again means that the event's own argument is passed.
    if (!l.argument.is_null()) item["argument"] = l.argument;
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace engine::event_detail
