// Sprites authored as content: renderers name their sprite asset and their sorting layer and
// order in the scene file, and the render system draws them in that order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "support/temp_content.h"

using namespace engine;

namespace {

class RenderSceneTest : public ::testing::Test {
 protected:
  RenderSceneTest() { SortingLayers::Set({"Background", "Default", "Foreground"}); }
  // The layer list is reached through static calls and not through the fixture's engine, so it is
  // put back for the tests that follow.
  ~RenderSceneTest() override { SortingLayers::Reset(); }
  test::TempContent content;
  Engine engine;
};

// The name and layer are pasted into the JSON unescaped, so they must hold no quotes or
// backslashes.
std::string SpriteObject(const char* name, const char* layer, int order) {
  return std::string(R"({"name": ")") + name +
         R"(", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "dot", "sortingLayerName": ")" +
         layer + R"(", "sortingOrder": )" + std::to_string(order) + "}}]}";
}

}  // namespace

TEST_F(RenderSceneTest, SpritesFromContentDrawBySortingLayerThenOrder) {
  content.Write("sprites/dot.json",
                R"({"shapes": [{"type": "circle", "center": [0, 0], "radius": 0.5, "color": "#ff0000"}]})");
  // The objects are listed out of drawing order, so creation order cannot pass for sorting. Back
  // has the highest order, 5, yet must come first because its layer is compared before the order.
  // Middle and BehindMiddle share a layer, so there 2 and -1 decide.
  content.Scene("Stage", R"({"objects": [)" + SpriteObject("Front", "Foreground", 0) + "," +
                             SpriteObject("Back", "Background", 5) + "," +
                             SpriteObject("Middle", "Default", 2) + "," +
                             SpriteObject("BehindMiddle", "Default", -1) + "]}");
  SceneManager::Get().LoadScene("Stage");
  // One step runs before the render system's frame is read below.
  engine.Step(1.0f / 60.0f);

  const auto* front = SceneObject::Find("Front")->GetComponent<SpriteRenderer>();
  ASSERT_NE(front->sprite, nullptr);
  EXPECT_EQ(front->sprite->name, "dot");
  ASSERT_EQ(front->sprite->shapes.size(), 1u);
  EXPECT_FLOAT_EQ(front->sprite->shapes[0].radius, 0.5f);
  // Every renderer shares the one loaded asset.
  EXPECT_EQ(SceneObject::Find("Back")->GetComponent<SpriteRenderer>()->sprite, front->sprite);

  // The draw items are turned into object names, first drawn first, so a failure shows the wrong
  // order in readable form.
  std::vector<std::string> order;
  for (const DrawItem& item : engine.GetSystem<RenderSystem>().frame().items)
    order.push_back(item.renderer->sceneObject().name());
  EXPECT_EQ(order, (std::vector<std::string>{"Back", "BehindMiddle", "Middle", "Front"}));
}
