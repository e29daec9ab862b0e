/*
 * Compares three routes by which an object's properties travel: read from a scene file, written by
 * DumpObject, and copied by Instantiate. The expected keys are built from the ObjectProperties()
 * table, so a property added to the table but not to the dump, or the other way round, fails the
 * test.
 */
#include "engine/content/object_properties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/inspector.h"
#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "support/temp_content.h"

using namespace engine;
using test::TempContent;

TEST(ObjectProperties, ContentTheInspectorAndACopyAgreeOnEveryProperty) {
  TempContent content;
  content.Write("layers.json", R"({"9": "Hazard"})");
  // The child uses the short forms, one number for rotation and for scale and two for position,
  // and has a layer without a name, so both ways of writing a value take part in the comparison.
  content.Scene("Level", R"({"objects": [
    {"name": "Root", "tag": "Enemy", "layer": "Hazard", "active": true, "position": [1, -2, 0.5],
     "rotation": [10, 20, 30], "scale": [2, 3, 1],
     "children": [{"name": "Kid", "tag": "Wing", "layer": 7, "active": false, "position": [0, 1],
                   "rotation": -45, "scale": 0.5}]}
  ]})");
  Engine engine;
  SceneManager::Get().LoadScene("Level");
  SceneObject* root = SceneObject::Find("Root");
  ASSERT_NE(root, nullptr);

  const nlohmann::ordered_json dump = DumpObject(*root);
  std::vector<std::string> keys;
  // ordered_json keeps the order in which keys were added, so this checks their order as well as
  // their presence. Components and children come last and are listed even when empty.
  for (const auto& [key, value] : dump.items()) keys.push_back(key);
  std::vector<std::string> expected = {"name"};
  for (const ObjectProperty& property : ObjectProperties()) expected.emplace_back(property.key);
  expected.insert(expected.end(), {"components", "children"});
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(dump["layer"], "Hazard");
  EXPECT_EQ(dump["children"][0]["active"], false);
  EXPECT_EQ(dump["children"][0]["tag"], "Wing");

  const SceneObject* copy = Instantiate(*root);
  // The whole tree is compared, names included, so a copy carries exactly the name of its
  // original.
  EXPECT_EQ(DumpObject(*copy), dump);
  ASSERT_EQ(copy->children().size(), 1u);
  // The child's own flag is checked besides its effective state, because a child of an inactive
  // parent would also count as inactive in the hierarchy.
  EXPECT_FALSE(copy->children()[0]->activeSelf());
  EXPECT_FALSE(copy->children()[0]->activeInHierarchy());
}
