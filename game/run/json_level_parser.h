#pragma once
// JsonLevelParser: the authoring tool that turns placed objects into the records of the JSON
// level-part form and rebuilds a part from such records under a new object.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/text_asset.h"
#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"
#include "game/run/level_part_data.h"

class JsonLevelParser : public engine::Component {
  NIMBORA_COMPONENT(JsonLevelParser)
 public:
  std::string path;  // below the data folder
  std::shared_ptr<engine::TextAsset> text;
  std::vector<LevelPartObject> listOfLevelPartsTemp;
  std::vector<engine::Ref<engine::SceneObject>> gameObjectsInPart;
  std::vector<engine::Ref<engine::SceneObject>> gameObjectsInPart_Transform;
  engine::Ref<engine::SceneObject> specialPickup;
  bool searchByTag = true;
  std::vector<std::string> searchingTag;
  std::vector<std::string> searchingName;
  engine::Ref<engine::SceneObject> segment;
  engine::Ref<engine::SceneObject> segmentPart;
  std::string jsonString;
  int stringCount = 0;
  StLevelPartCollection collection;
  StLevelPartCollection getLevelFromJson;

  int StringCount() const { return stringCount; }

  // The record of collected object i: its name and its local position, scale and rotation.
  LevelPartObject GetElement(int i) const;
  // Rebuilds getLevelFromJson under a new object named like this one.
  void Load();
  void ClearListsOfObjects();

  void Awake() override;

  static void Reflect(engine::TypeBuilder<JsonLevelParser>& t);
};
