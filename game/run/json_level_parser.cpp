/*
 * Turns collected scene objects into level-part records and rebuilds a part from such records.
 * Recording takes an object's name and local placement; rebuilding uses the recorded name as a
 * template name and puts each copy under a newly created parent.
 */
#include "game/run/json_level_parser.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/reflect/content_error.h"
#include "game/run/authoring_placement.h"
#include "game/run/data_folder_file.h"

void JsonLevelParser::Awake() {
  if (path.empty()) return;
  try {
    // Called only for its check: the joined path is dropped and the member stays relative.
    DataFolderFile(path);
  } catch (const std::invalid_argument& e) {
    engine::Log::Error(std::string(e.what()) + "; the path is cleared", this);
    path.clear();
  }
}

LevelPartObject JsonLevelParser::GetElement(int i) const {
  // Tested while still signed, so -1 is refused instead of becoming a huge index.
  if (i < 0 || i >= static_cast<int>(gameObjectsInPart.size()))
    throw std::out_of_range("There is no collected object " + std::to_string(i) + " (" +
                            std::to_string(gameObjectsInPart.size()) + " collected)");
  const engine::SceneObject* object = gameObjectsInPart[i].get();
  // A slot in the list can outlast its object, so a valid index may still lead to null.
  if (!object) throw std::runtime_error("Collected object " + std::to_string(i) + " no longer exists");
  const engine::Transform& placement = object->transform();
  // Position and scale lose their z here; the record holds x, y and the angle.
  return LevelPartObject(object->name(), engine::Vec2(placement.localPosition()),
                         engine::Vec2(placement.localScale()), ViewAxisDegrees(placement));
}

void JsonLevelParser::Load() {
  // Each call makes a new parent and moves the reference to it, leaving an earlier result in the
  // scene.
  segment = engine::SceneObject::Create(name());
  for (const LevelPartObject& record : getLevelFromJson.listOfLevelParts) {
    try {
      segmentPart =
          &PlaceTemplate(record.instanceName, record.position, record.rotation, record.scale, *segment);
    } catch (const engine::ContentError& e) {
      engine::Log::Error("Rebuilding the level part stopped at \"" + record.instanceName +
                             "\": no such template in the resource folder (" + e.what() + ")",
                         this);
      // With records A, B and C and no template for B, A stays under the new parent and C is not
      // tried.
      return;
    }
  }
}

void JsonLevelParser::ClearListsOfObjects() {
  gameObjectsInPart.clear();
  gameObjectsInPart_Transform.clear();
}

void JsonLevelParser::Reflect(engine::TypeBuilder<JsonLevelParser>& t) {
  t.Field("path", &JsonLevelParser::path)
      .Field("text", &JsonLevelParser::text)
      .Field("gameObjectsInPart", &JsonLevelParser::gameObjectsInPart)
      .Field("specialPickup", &JsonLevelParser::specialPickup)
      .Field("searchByTag", &JsonLevelParser::searchByTag)
      .Field("searchingTag", &JsonLevelParser::searchingTag)
      .Field("searchingName", &JsonLevelParser::searchingName)
      .Field("getLevelFromJson", &JsonLevelParser::getLevelFromJson)
      .Op("Load", &JsonLevelParser::Load)
      .Op("ClearListsOfObjects", &JsonLevelParser::ClearListsOfObjects);
}

NIMBORA_REGISTER_COMPONENT(JsonLevelParser, "JsonLevelParser", engine::Component)
