#pragma once
// ParserLevelPart: the authoring tool that saves the tagged objects of the open scene as one part
// of the XML level-part file in the data folder, and rebuilds a saved part at the press of a key
// ("Jump" saves, L loads, P places the "LevelPart_0" template).

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/type_registry.h"

class ParserLevelPart : public engine::Component {
  NIMBORA_COMPONENT(ParserLevelPart)
 public:
  static constexpr const char* k_DefaultPath = "Prefabs_ZT/savedPart/testPart.xml";
  static constexpr const char* k_EmptyFile = "The file is empty. Nothing to load!!!";

  std::vector<engine::Ref<engine::SceneObject>> gameObjectsInPart;
  // The placements of gameObjectsInPart, in the same order (read through their objects, so a
  // destroyed object's placement reads as gone too).
  std::vector<engine::Ref<engine::SceneObject>> gameObjectsInPart_Transform;
  std::vector<std::string> searchingTag;
  std::string path = k_DefaultPath;  // below the data folder
  engine::Ref<engine::SceneObject> segment;
  engine::Ref<engine::SceneObject> segmentPart;
  std::string xmlData;
  pugi::xml_node root;
  engine::Vec3 position{0.0f};
  engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vec3 scale{1.0f};
  int stringCount = 0;

  // A document whose only element is the "instance" element of collected object n.
  pugi::xml_document GetElements(int n) const;
  void Save();
  void Load();
  void GenerateLevelPart(pugi::xml_node levelParts);

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<ParserLevelPart>& t);

 private:
  void ReadFile(const std::string& file);
  engine::SceneObject& Segment();  // made again if something destroyed it
  void PlaceLevelPartTemplate();

  pugi::xml_document m_loaded;  // the document `root` belongs to
};
