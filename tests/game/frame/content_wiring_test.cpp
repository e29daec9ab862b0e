// The wiring check on the shipped content and on copies of it with one gap each: a button that
// nothing answers, a sound that nothing plays, a source routed to no mixer group, a field the game
// wires left empty, a character whose sounds have no source to play on.

#include "game/frame/content_wiring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/engine.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

Json Read(const std::string& file) {
  std::ifstream in(file);
  return Json::parse(in);
}

// The object of that name among the objects (and their children) of a file.
Json* FindObject(Json& objects, const std::string& name) {
  for (Json& object : objects) {
    if (object.value("name", "") == name) return &object;
    if (object.contains("children"))
      if (Json* found = FindObject(object["children"], name)) return found;
  }
  return nullptr;
}

Json& ComponentOf(Json& object, const std::string& type) {
  for (Json& component : object["components"])
    if (component["type"] == type) return component;
  throw std::runtime_error("no component " + type);
}

struct Gap {
  const char* name;
  const char* file;  // below the content folder
  std::function<void(Json&)> edit;
  std::vector<std::string> expected;  // what one fault line names
};

class ContentWiringGapTest : public ::testing::TestWithParam<Gap> {};

TEST_P(ContentWiringGapTest, IsNamedByFileObjectAndField) {
  const Gap& gap = GetParam();
  const test::TempFolder copy("wiring");
  fs::copy(NIMBORA_CONTENT_DIR, copy.path(), fs::copy_options::recursive);
  if (gap.edit) {
    Json file = Read(copy.Path(gap.file));
    gap.edit(file);
    copy.Write(gap.file, file.dump(1));
  } else {
    copy.Write(gap.file, R"({"tone": {"frequency": 440, "seconds": 0.1}})");
  }
  const std::vector<std::string> faults = CheckContentWiring(copy.string());
  const auto names = [&gap](const std::string& line) {
    for (const std::string& part : gap.expected)
      if (line.find(part) == std::string::npos) return false;
    return true;
  };
  EXPECT_EQ(std::count_if(faults.begin(), faults.end(), names), 1) << Joined(faults);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, ContentWiringGapTest,
    ::testing::Values(
        Gap{"AButtonWithoutHandlerNorHolder",
            "scenes/MainDive_new.json",
            [](Json& scene) {
              Json* resume = FindObject((*FindObject(scene["objects"], "Pause Menu"))["children"], "Resume");
              ComponentOf(*resume, "Button").erase("fields");
            },
            {"scenes/MainDive_new.json", "Run Canvas/Pause Menu/Resume", "Button.onClick",
             "nothing answers"}},
        Gap{"ASoundNothingPlays",
            "sounds/orphan_beep.json",
            nullptr,
            {"sounds/orphan_beep", "nothing references it"}},
        Gap{"AColliderSoundLeftEmpty",
            "scenes/MainDive_new.json",
            [](Json& scene) {
              ComponentOf(*FindObject(scene["objects"], "Collider Setup"), "CharacterCollider")["fields"]
                  .erase("premiumSound");
            },
            {"scenes/MainDive_new.json", "Collider Setup", "CharacterCollider.premiumSound", "is not set"}},
        Gap{"TheCameraPulseWithoutCurve",
            "scenes/MainDive_new.json",
            [](Json& scene) {
              ComponentOf(*FindObject(scene["objects"], "Main Camera"),
                          "RuraDARizoravor.CameraAnimator")["fields"]
                  .erase("animCurve");
            },
            {"Main Camera", "RuraDARizoravor.CameraAnimator.animCurve", "is not set"}},
        Gap{"TheInterfaceClickLeftEmpty",
            "scenes/Start.json",
            [](Json& scene) {
              ComponentOf(*FindObject(scene["objects"], "Interface"), "InterfaceSounds")["fields"].erase(
                  "clickSound");
            },
            {"scenes/Start.json", "SoundManager/Interface", "InterfaceSounds.clickSound", "is not set"}},
        Gap{"ABackHandlerNoComponentHas",
            "scenes/Start.json",
            [](Json& scene) {
              ComponentOf(*FindObject(scene["objects"], "Interface"),
                          "InterfaceSounds")["fields"]["backOperations"]
                  .push_back("MenuPopup.Vanish");
            },
            {"SoundManager/Interface", "InterfaceSounds.backOperations", "'MenuPopup.Vanish'",
             "names no operation"}},
        Gap{"AnObstacleSourceRoutedNowhere",
            "templates/Rock.json",
            [](Json& rock) {
              Json& components = rock["components"];
              for (auto it = components.begin(); it != components.end();)
                it = (*it)["type"] == "AssignOutputChannel" ? components.erase(it) : it + 1;
            },
            {"templates/Rock.json", "Rock", "AudioSource", "routed to no mixer group"}},
        Gap{"ACharacterWithoutAudioSource",
            "templates/Character Vude.json",
            [](Json& character) {
              Json& components = character["components"];
              for (auto it = components.begin(); it != components.end();)
                it = (*it)["type"] == "AudioSource" || (*it)["type"] == "AssignOutputChannel"
                         ? components.erase(it)
                         : it + 1;
            },
            {"Character Vude", "Character", "no AudioSource"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentWiringTest, TheShippedContentHasNoGap) {
  const std::vector<std::string> faults = CheckContentWiring(NIMBORA_CONTENT_DIR);
  EXPECT_TRUE(faults.empty()) << Joined(faults);
}

}  // namespace
