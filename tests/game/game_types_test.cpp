/*
 * Checks that the registration entry covers the component types the game's content uses. One test
 * gathers type names from the JSON files in the content directory and looks each up in the
 * registry; the others check that the list is marked complete and that a type left out of it stops
 * a debug build.
 */
#include "game/game_types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/type_registry.h"

namespace {

class Unlisted : public engine::Component {
  NIMBORA_COMPONENT(Unlisted)
};

// Walks the whole document, so component lists nested at any depth are found. The set keeps one
// entry for a type named many times.
void CollectComponentTypes(const nlohmann::json& value, std::set<std::string>& out) {
  if (value.is_object()) {
    if (auto it = value.find("components"); it != value.end() && it->is_array())
      for (const nlohmann::json& component : *it)
        if (component.is_object() && component.contains("type") && component["type"].is_string())
          out.insert(component["type"].get<std::string>());
    for (const auto& [key, item] : value.items()) CollectComponentTypes(item, out);
  } else if (value.is_array()) {
    for (const nlohmann::json& item : value) CollectComponentTypes(item, out);
  }
}

}  // namespace

// Uses the general macro and not the local one of the other tests, so the type is expected in the
// entry.
NIMBORA_REGISTER_COMPONENT(Unlisted, "test.Unlisted", engine::Component)

TEST(GameTypes, EveryComponentTypeNamedInTheContentIsRegisteredByTheEntry) {
  std::set<std::string> named;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(NIMBORA_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // With exceptions off, a malformed file gives a discarded value, and the assertion can name
    // the file.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(document.is_discarded()) << entry.path();
    CollectComponentTypes(document, named);
  }
  // Without this the loop below would pass on an empty set.
  ASSERT_FALSE(named.empty());
  for (const std::string& type : named) EXPECT_NE(engine::TypeRegistry::Find(type), nullptr) << type;
}

TEST(GameTypes, TheEntryMarksTheListComplete) {
  EXPECT_TRUE(engine::TypeRegistry::IsComplete());
  EXPECT_NE(engine::TypeRegistry::Find("GameManager"), nullptr);
  EXPECT_NE(engine::TypeRegistry::Find("SpriteRenderer"), nullptr);
}

#ifndef NDEBUG
TEST(GameTypesDeathTest, ALibraryTypeLeftOutOfTheEntryStopsTheProgramWhenFirstUsed) {
  EXPECT_DEATH(Unlisted::StaticType(),
               "component type test.Unlisted is missing from its library's registration entry");
}
#endif
