#pragma once
// A theme's level data and the records of one parsed level part: what the run streams into its
// trolleys. A level part is a JSON text file of the content (its format is in content/FORMAT.md).

#include <memory>
#include <string>
#include <vector>

#include "engine/content/text_asset.h"
#include "engine/core/math.h"
#include "engine/reflect/type_registry.h"
#include "game/frame/pooled_objects.h"

// One placed object of a level part.
struct LevelPartObject {
  std::string instanceName;  // object name of a template of levelPartObjects, also its pool's key
  engine::Vec2 position{0.0f};
  engine::Vec2 scale{0.0f};  // as authored; the run does not apply it
  float rotation = 0.0f;     // degrees about the viewing axis

  LevelPartObject() = default;
  LevelPartObject(std::string instanceName, engine::Vec2 position, engine::Vec2 scale, float rotation)
      : instanceName(std::move(instanceName)), position(position), scale(scale), rotation(rotation) {}

  static void Reflect(engine::TypeBuilder<LevelPartObject>& t) {
    t.Field("instanceName", &LevelPartObject::instanceName)
        .Field("position", &LevelPartObject::position)
        .Field("scale", &LevelPartObject::scale)
        .Field("rotation", &LevelPartObject::rotation);
  }
};

// One parsed level part.
struct StLevelPartCollection {
  std::vector<LevelPartObject> listOfLevelParts;
  int partLength = 0;                     // height in world units
  engine::Vec2 specialPickupPoint{0.0f};  // where a premium coin or power-up may appear

  static void Reflect(engine::TypeBuilder<StLevelPartCollection>& t) {
    t.Field("listOfLevelParts", &StLevelPartCollection::listOfLevelParts)
        .Field("partLength", &StLevelPartCollection::partLength)
        .Field("specialPickupPoint", &StLevelPartCollection::specialPickupPoint);
  }
};

using LevelPartFile = std::shared_ptr<engine::TextAsset>;

// The level parts of a theme by stage, and the templates they use.
struct LevelPartData {
  std::vector<LevelPartFile> levelPartsArraySt0;
  std::vector<LevelPartFile> levelPartsArraySt1;
  std::vector<LevelPartFile> levelPartsArraySt2;
  std::vector<LevelPartFile> levelPartsArraySt3;
  std::vector<LevelPartFile> levelPartsArraySt4;
  std::vector<LevelPartFile> levelPartsArraySt5;
  std::vector<LevelPartFile> levelPartsAll;  // stage 0 first: the six arrays one after the other
  std::vector<int> countStageParts;          // 6 cumulative counts: parts of stages 0..k
  std::vector<PooledObjects> levelPartObjects;

  // Derives levelPartsAll and countStageParts from the six stage arrays (appends; the list is
  // not emptied first) and returns levelPartsAll.
  std::vector<LevelPartFile>& FillAllPartsToArray() {
    const std::vector<LevelPartFile>* stages[] = {&levelPartsArraySt0, &levelPartsArraySt1,
                                                  &levelPartsArraySt2, &levelPartsArraySt3,
                                                  &levelPartsArraySt4, &levelPartsArraySt5};
    countStageParts.assign(6, 0);
    int total = 0;
    for (int k = 0; k < 6; ++k) {
      levelPartsAll.insert(levelPartsAll.end(), stages[k]->begin(), stages[k]->end());
      total += static_cast<int>(stages[k]->size());
      countStageParts[k] = total;
    }
    return levelPartsAll;
  }

  static void Reflect(engine::TypeBuilder<LevelPartData>& t) {
    t.Field("levelPartsArraySt0", &LevelPartData::levelPartsArraySt0)
        .Field("levelPartsArraySt1", &LevelPartData::levelPartsArraySt1)
        .Field("levelPartsArraySt2", &LevelPartData::levelPartsArraySt2)
        .Field("levelPartsArraySt3", &LevelPartData::levelPartsArraySt3)
        .Field("levelPartsArraySt4", &LevelPartData::levelPartsArraySt4)
        .Field("levelPartsArraySt5", &LevelPartData::levelPartsArraySt5)
        .Field("levelPartsAll", &LevelPartData::levelPartsAll)
        .Field("countStageParts", &LevelPartData::countStageParts)
        .Field("levelPartObjects", &LevelPartData::levelPartObjects);
  }
};
