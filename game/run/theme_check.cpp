#include "game/run/theme_check.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/reflect/content_error.h"
#include "game/run/level_manager_dive.h"
#include "game/run/level_part_json.h"

namespace {

// Half the width of the shaft on a 9:16 screen: a pickup beyond it could never be reached.
constexpr float kShaftHalfWidth = 14.0f;
constexpr int kTrolleys = 6;
constexpr size_t kStages = 6;

struct ParsedPart {
  std::string file;
  StLevelPartCollection part;
};

std::string Index(const char* key, size_t i) {
  return std::string(key) + "[" + std::to_string(i) + "]";
}

void CheckStages(const LevelPartData& data, const std::string& themeFile, std::vector<ContentFault>& faults) {
  const std::vector<int>& counts = data.countStageParts;
  if (counts.size() != kStages) {
    faults.push_back({themeFile, "LevelParts.countStageParts",
                      "expected 6 cumulative counts, found " + std::to_string(counts.size())});
    return;
  }
  for (size_t k = 1; k < counts.size(); ++k)
    if (counts[k] < counts[k - 1])
      faults.push_back({themeFile, Index("LevelParts.countStageParts", k), "counts must not decrease"});
  if (counts.back() != static_cast<int>(data.levelPartsAll.size()))
    faults.push_back({themeFile, "LevelParts.countStageParts",
                      "the last count is " + std::to_string(counts.back()) + " but levelPartsAll holds " +
                          std::to_string(data.levelPartsAll.size()) + " parts"});
  if (counts[0] < 2)
    faults.push_back({themeFile, "LevelParts.levelPartsArraySt0",
                      "stage 0 needs at least two parts (a part is never drawn twice in a row), found " +
                          std::to_string(counts[0])});
}

std::set<std::string> CheckTemplates(const LevelPartData& data, const std::string& themeFile,
                                     std::vector<ContentFault>& faults) {
  std::set<std::string> names;
  for (size_t i = 0; i < data.levelPartObjects.size(); ++i) {
    const PooledObjects& pooled = data.levelPartObjects[i];
    const std::string key = Index("LevelParts.levelPartObjects", i);
    if (!pooled.LevelPartObject) {
      faults.push_back({themeFile, key + ".LevelPartObject", "no template is set"});
      continue;
    }
    if (!names.insert(pooled.LevelPartObject->name()).second)
      faults.push_back({themeFile, key, "a second template named '" + pooled.LevelPartObject->name() + "'"});
    if (pooled.amount < 0) faults.push_back({themeFile, key + ".amount", "a negative amount"});
  }
  if (!names.contains(LevelManagerDive::kPremiumCoinPool))
    faults.push_back({themeFile, "LevelParts.levelPartObjects",
                      std::string("no template named '") + LevelManagerDive::kPremiumCoinPool +
                          "' for the premium coins"});
  return names;
}

void CheckPart(const ParsedPart& parsed, const std::set<std::string>& templates,
               std::vector<ContentFault>& faults) {
  const StLevelPartCollection& part = parsed.part;
  for (size_t i = 0; i < part.listOfLevelParts.size(); ++i) {
    const std::string& name = part.listOfLevelParts[i].instanceName;
    if (!templates.contains(name))
      faults.push_back({parsed.file, Index("listOfLevelParts", i) + ".instanceName",
                        "'" + name + "' is not a template of the theme's levelPartObjects"});
  }
  if (part.partLength <= 0) {
    faults.push_back(
        {parsed.file, "partLength", "must be positive, found " + std::to_string(part.partLength)});
    return;
  }
  const engine::Vec2 p = part.specialPickupPoint;
  if (p.y > 0.0f || p.y < -static_cast<float>(part.partLength) || std::abs(p.x) > kShaftHalfWidth)
    faults.push_back({parsed.file, "specialPickupPoint",
                      "(" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                          ") lies outside the part: y from -" + std::to_string(part.partLength) +
                          " to 0, x within " + std::to_string(kShaftHalfWidth)});
}

// The draw never repeats a part, so the shortest six in a row alternate the two shortest parts.
void CheckSixInARow(const std::vector<ParsedPart>& parts, const std::string& themeFile,
                    std::vector<ContentFault>& faults) {
  if (parts.empty()) return;
  std::vector<size_t> order(parts.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return parts[a].part.partLength < parts[b].part.partLength; });
  const int first = parts[order[0]].part.partLength;
  const int second = parts.size() > 1 ? parts[order[1]].part.partLength : first;
  const int shortest = 3 * (first + second);
  if (static_cast<float>(shortest) <= LevelManagerDive::kRecycleHeight)
    faults.push_back(
        {themeFile, "LevelParts",
         "six parts in a row can be " + std::to_string(shortest) + " units long (" + parts[order[0]].file +
             (parts.size() > 1 ? " and " + parts[order[1]].file : std::string()) +
             "), not more than the recycle height 110: a trolley would come round before it is free"});
}

}  // namespace

std::string ContentFault::Text() const {
  return file + ": " + key + ": " + problem;
}

std::vector<ContentFault> CheckTheme(const ThemeDataDive& theme, const std::string& themeFile) {
  std::vector<ContentFault> faults;
  const LevelPartData& data = theme.LevelParts;
  CheckStages(data, themeFile, faults);
  const std::set<std::string> templates = CheckTemplates(data, themeFile, faults);
  std::vector<ParsedPart> parts;
  for (size_t i = 0; i < data.levelPartsAll.size(); ++i) {
    const LevelPartFile& file = data.levelPartsAll[i];
    if (!file) {
      faults.push_back({themeFile, Index("LevelParts.levelPartsAll", i), "no level-part file is set"});
      continue;
    }
    try {
      parts.push_back({file->path, ParseLevelPart(*file)});
    } catch (const engine::ContentError& e) {
      faults.push_back({e.file(), e.field().empty() ? "(file)" : e.field(), e.problem()});
      continue;
    }
    CheckPart(parts.back(), templates, faults);
  }
  CheckSixInARow(parts, themeFile, faults);
  return faults;
}

namespace {

void FindRunManagers(const nlohmann::json& object, const std::string& parentPath,
                     const std::string& sceneFile, std::vector<ContentFault>& faults) {
  if (!object.is_object()) return;
  const std::string name = object.value("name", object.value("template", std::string("?")));
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  if (auto components = object.find("components"); components != object.end() && components->is_array()) {
    for (const nlohmann::json& component : *components) {
      if (!component.is_object() || component.value("type", "") != "LevelManagerDive") continue;
      size_t count = 0;
      if (auto fields = component.find("fields"); fields != component.end() && fields->is_object())
        if (auto trolleys = fields->find("trolleys"); trolleys != fields->end() && trolleys->is_array())
          count = trolleys->size();
      if (count != kTrolleys)
        faults.push_back({sceneFile, path + ": LevelManagerDive.trolleys",
                          "the run needs exactly 6 trolleys, found " + std::to_string(count)});
    }
  }
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const nlohmann::json& child : *children) FindRunManagers(child, path, sceneFile, faults);
}

}  // namespace

std::vector<ContentFault> CheckRunManagerTrolleys(const nlohmann::json& scene, const std::string& sceneFile) {
  std::vector<ContentFault> faults;
  if (auto objects = scene.find("objects");
      scene.is_object() && objects != scene.end() && objects->is_array())
    for (const nlohmann::json& object : *objects) FindRunManagers(object, "", sceneFile, faults);
  return faults;
}
