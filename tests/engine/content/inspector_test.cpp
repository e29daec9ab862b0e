/*
 * Loads a small scene, dumps it to JSON with DumpScene and compares the dump with what was
 * written. It then saves the dump as the scene's file, loads it in a new Engine and expects an
 * identical dump, so the inspector's output must stay valid input for the scene loader.
 */
#include <gtest/gtest.h>

#include "engine/content/inspector.h"
#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "support/temp_content.h"
#include "test_components.h"

using namespace engine;
using test::TempContent;

TEST(Inspector, DumpShowsTheTreeAndEveryFieldAndLoadsBackTheSame) {
  TempContent content;
  content.Write("layers.json", R"({"8": "Coin"})");
  content.Template("Coin", R"({"name": "Coin", "layer": "Coin"})");
  content.Scene("Level", R"({"objects": [
    {"name": "Root", "tag": "Player", "position": [1, 2, 3], "rotation": 30, "scale": [2, 2, 1], "components": [
      {"type": "test.Holder", "enabled": false, "fields": {"count": 3, "target": "Root/Kid", "list": ["@Coin"]}}],
     "children": [{"name": "Kid", "active": false, "layer": 4}]}
  ]})");
  Engine engine;
  SceneManager::Get().LoadScene("Level");
  const nlohmann::ordered_json dump = DumpScene(*SceneManager::Get().GetActiveScene());

  // The dump is const, and operator[] on a const JSON object does not insert a missing key but has
  // undefined behaviour. A key that the inspector stops writing therefore has to be removed from
  // these checks too.
  const auto& root = dump["objects"][0];
  EXPECT_EQ(dump["name"], "Level");
  EXPECT_EQ(root["name"], "Root");
  EXPECT_EQ(root["tag"], "Player");
  EXPECT_EQ(root["layer"], "Default");
  EXPECT_EQ(root["position"], nlohmann::ordered_json::array({1.0, 2.0, 3.0}));
  const auto& holder = root["components"][0];
  EXPECT_EQ(holder["type"], "test.Holder");
  EXPECT_EQ(holder["enabled"], false);
  EXPECT_EQ(holder["fields"]["count"], 3);
  // The scene never set speed or peer. The dump still lists them, with the default 1.0 and with
  // null for an empty reference, so a reader sees the complete state of a component.
  EXPECT_EQ(holder["fields"]["speed"], 1.0);
  EXPECT_EQ(holder["fields"]["target"], "Root/Kid");
  EXPECT_EQ(holder["fields"]["peer"], nullptr);
  EXPECT_EQ(holder["fields"]["list"], nlohmann::ordered_json::array({"@Coin"}));
  EXPECT_EQ(root["children"][0]["active"], false);
  // Layer 4 has no name in layers.json, so it is written as a number, while the root's layer 0 is
  // written as "Default".
  EXPECT_EQ(root["children"][0]["layer"], 4);

  // The dump is itself a scene file: loading it gives the same dump.
  content.Scene("Level", dump.dump());
  Engine again;
  SceneManager::Get().LoadScene("Level");
  // Also covers the values not checked singly above, such as rotation and scale: if one changed on
  // its way through the file, the two dumps would differ.
  EXPECT_EQ(DumpScene(*SceneManager::Get().GetActiveScene()), dump);
}
