/*
 * Reads the pairs of layers that ignore each other from a JSON file and writes them into the 2D
 * physics layer matrix. Load turns names into layer numbers, so the names must be known by then,
 * and stops at the first bad entry by throwing. Apply then asks Ignores about the pairs and passes
 * on both answers.
 */
#include "engine/physics/collision_matrix.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/content/json_file.h"
#include "engine/content/layers.h"
#include "engine/physics/physics2d.h"
#include "engine/reflect/content_error.h"
#include "engine/reflect/key_check.h"

namespace engine {
namespace {

int LayerOf(const nlohmann::json& name, const std::string& file, const std::string& field) {
  if (!name.is_string() || name.get<std::string>().empty())
    throw ContentError(file, "", field, "expected a layer name, found " + name.dump());
  const int layer = Layers::NameToLayer(name.get<std::string>());
  // A negative number is the lookup's answer for an unknown name.
  if (layer < 0)
    throw ContentError(file, "", field,
                       "no layer is named '" + name.get<std::string>() + "' (see layers.json)");
  return layer;
}

}  // namespace

bool CollisionMatrix::Ignores(int layerA, int layerB) const {
  // A pair counts in either order: a listed (3, 5) also answers for (5, 3). Duplicates do no harm.
  return std::any_of(ignored.begin(), ignored.end(), [&](const std::pair<int, int>& pair) {
    return (pair.first == layerA && pair.second == layerB) || (pair.first == layerB && pair.second == layerA);
  });
}

CollisionMatrix CollisionMatrix::Load(const std::string& contentPath) {
  CollisionMatrix matrix;
  const std::string path = contentPath + "/" + kFileName;
  // A missing file is no error: the list stays empty and so does the file member.
  if (!std::filesystem::exists(path)) return matrix;
  const nlohmann::json doc = ReadJsonFile(path);
  matrix.file = path;
  if (!doc.is_object()) throw ContentError(path, "", "", "expected an object with the list \"ignore\"");
  CheckKeys(doc, {"ignore"}, path, "");
  if (!doc.contains("ignore")) return matrix;
  const nlohmann::json& pairs = doc["ignore"];
  if (!pairs.is_array()) throw ContentError(path, "", "ignore", "expected a list of layer pairs");
  for (size_t i = 0; i < pairs.size(); ++i) {
    const std::string field = "ignore[" + std::to_string(i) + "]";
    const nlohmann::json& pair = pairs[i];
    if (!pair.is_array() || pair.size() != 2)
      throw ContentError(path, "", field, "expected a pair of layer names, found " + pair.dump());
    matrix.ignored.emplace_back(LayerOf(pair[0], path, field + "[0]"), LayerOf(pair[1], path, field + "[1]"));
  }
  return matrix;
}

void CollisionMatrix::Apply() const {
  // Starting b at a visits a pair once, a layer with itself included: (2, 5) is set, (5, 2) is
  // skipped. Unlisted pairs are set too, which clears ignores left from before.
  for (int a = 0; a < Layers::kCount; ++a)
    for (int b = a; b < Layers::kCount; ++b) Physics2D::IgnoreLayerCollision(a, b, Ignores(a, b));
}

}  // namespace engine
