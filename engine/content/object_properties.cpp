/*
 * Turns the JSON values of a scene object's properties into setter calls, and back into JSON,
 * through one table of plain function pointers. The readers check the shape of a value first and
 * report a bad one through ctx.Fail with the value in the message. They go on to use the value
 * without a second check, so they rely on Fail not returning. Dumps use forms the readers accept,
 * so a dumped value can be read again.
 */
#include "engine/content/object_properties.h"

#include <array>

#include "engine/content/layers.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/load_context.h"

namespace engine {
namespace {

// Position passes missingZ 0 and scale passes 1, so [2, 3] becomes (2, 3, 0) as a position and (2,
// 3, 1) as a scale. A bare number is accepted just for scale, where 2 means 2 on each axis.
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

// Adding zero turns -0 into 0, which reads better.
nlohmann::ordered_json DumpVector(const Vec3& v) {
  return nlohmann::ordered_json::array({v.x + 0.0f, v.y + 0.0f, v.z + 0.0f});
}

void ReadTag(SceneObject& object, const nlohmann::json& tag, LoadContext& ctx) {
  // The type test must come first, because get<std::string>() on another JSON type throws the
  // library's own error instead of failing through ctx.
  if (!tag.is_string() || tag.get<std::string>().empty()) ctx.Fail("expected a tag, found " + tag.dump());
  object.SetTag(tag.get<std::string>());
}

void ReadLayer(SceneObject& object, const nlohmann::json& layer, LoadContext& ctx) {
  // A whole number written as 3.0 is a float in JSON terms and ends in the last branch, not here.
  if (layer.is_number_integer()) {
    const int number = layer.get<int>();
    if (number < 0 || number >= Layers::kCount)
      ctx.Fail("expected a layer from 0 to 31, found " + layer.dump());
    object.SetLayer(number);
  } else if (layer.is_string()) {
    const int number = Layers::NameToLayer(layer.get<std::string>());
    if (number < 0) ctx.Fail("no layer is named " + layer.dump());
    object.SetLayer(number);
  } else {
    ctx.Fail("expected a layer number or name, found " + layer.dump());
  }
}

// Prefers the layer's name and falls back to the number for an unnamed layer; ReadLayer takes
// both.
nlohmann::ordered_json DumpLayer(const SceneObject& object) {
  const std::string name = Layers::LayerToName(object.layer());
  if (name.empty()) return object.layer();
  return name;
}

void ReadActive(SceneObject& object, const nlohmann::json& active, LoadContext& ctx) {
  if (!active.is_boolean()) ctx.Fail("expected true or false, found " + active.dump());
  object.SetActive(active.get<bool>());
}

void ReadRotation(SceneObject& object, const nlohmann::json& rotation, LoadContext& ctx) {
  if (rotation.is_number()) {
    object.transform().SetLocalRotation(EulerDegrees(0, 0, rotation.get<float>()));
    return;
  }
  // Two numbers are refused here although ReadVector would take them, so its missingZ argument has
  // no effect in the call below.
  if (!rotation.is_array() || rotation.size() != 3)
    ctx.Fail("expected degrees about z or [x, y, z] in degrees, found " + rotation.dump());
  object.transform().SetLocalRotation(EulerDegrees(ReadVector(rotation, ctx, false, 0.0f)));
}

// The order of the entries is the order callers see. The lambdas must stay without captures, or
// they no longer convert to the function pointers of ObjectProperty.
const std::array<ObjectProperty, 6> kProperties = {{
    {"tag", ReadTag, [](const SceneObject& o) { return nlohmann::ordered_json(o.tag()); },
     [](SceneObject& copy, const SceneObject& source) { copy.SetTag(source.tag()); }},
    {"layer", ReadLayer, DumpLayer,
     [](SceneObject& copy, const SceneObject& source) { copy.SetLayer(source.layer()); }},
    {"active", ReadActive, [](const SceneObject& o) { return nlohmann::ordered_json(o.activeSelf()); },
     [](SceneObject& copy, const SceneObject& source) { copy.SetActive(source.activeSelf()); }},
    {"position",
     [](SceneObject& o, const nlohmann::json& v, LoadContext& ctx) {
       o.transform().SetLocalPosition(ReadVector(v, ctx, false, 0.0f));
     },
     [](const SceneObject& o) { return DumpVector(o.transform().localPosition()); },
     [](SceneObject& copy, const SceneObject& source) {
       copy.transform().SetLocalPosition(source.transform().localPosition());
     }},
    {"rotation", ReadRotation,
     [](const SceneObject& o) { return DumpVector(o.transform().localEulerAngles()); },
     [](SceneObject& copy, const SceneObject& source) {
       // Copies the stored rotation itself, which avoids a round trip through degrees.
       copy.transform().SetLocalRotation(source.transform().localRotation());
     }},
    {"scale",
     [](SceneObject& o, const nlohmann::json& v, LoadContext& ctx) {
       o.transform().SetLocalScale(ReadVector(v, ctx, true, 1.0f));
     },
     [](const SceneObject& o) { return DumpVector(o.transform().localScale()); },
     [](SceneObject& copy, const SceneObject& source) {
       copy.transform().SetLocalScale(source.transform().localScale());
     }},
}};

}  // namespace

std::span<const ObjectProperty> ObjectProperties() {
  return kProperties;
}

}  // namespace engine
