// The shop's scrolled lists stay inside their viewports, on screen and under the pointer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "shipped_game_fixture.h"

namespace {

constexpr const char* kView = "Shop Canvas/Lists/Accessories/View";
constexpr const char* kRows = "Shop Canvas/Lists/Accessories/View/Rows";

class ShopListClipTest : public ShippedGameTest {
 protected:
  static bool Under(const engine::SceneObject* object, const engine::SceneObject& root) {
    for (; object; object = object->parentObject())
      if (object == &root) return true;
    return false;
  }
  static engine::ScreenRect RectOf(const std::string& path) {
    return engine::SceneObject::Find(path)->GetComponent<engine::UiRect>()->ScreenRectangle();
  }
};

TEST_F(ShopListClipTest, AScrolledListIsCutToItsViewportAndTakesNoPressOutsideIt) {
  BootToLoadout();
  Tap("Loadout Canvas/Shop");
  // The shop's scene loads over a few frames: until then there is no canvas to find.
  ASSERT_TRUE(StepUntil([] { return engine::SceneObject::Find("Shop Canvas") != nullptr; }, 300));
  Tap("Shop Canvas/Tabs/Accessories");
  engine.StepFrames(5, kFrame);
  const engine::ScreenRect view = RectOf(kView);
  input->SetMousePosition(view.center());
  input->ScrollMouse({0, -3});
  engine.StepFrames(3, kFrame);
  const engine::SceneObject& rows = *engine::SceneObject::Find(kRows);
  // Down the list: the rows rise, the first ones past the viewport's top.
  ASSERT_GT(rows.GetComponent<engine::UiRect>()->anchoredPosition().y, 0.0f) << "the list scrolled";

  std::vector<engine::UiDrawItem> items;
  engine.GetSystem<engine::UiSystem>().CollectDrawList(items);
  int rowsDrawn = 0, cutAway = 0;
  for (const engine::UiDrawItem& item : items) {
    if (!Under(&item.graphic->sceneObject(), rows)) continue;
    ++rowsDrawn;
    ASSERT_TRUE(item.clip.has_value()) << item.graphic->sceneObject().name();
    EXPECT_EQ(*item.clip, view);
    // Above the viewport's top edge, what the row would cover belongs to the screen above it.
    if (item.rect.max.y <= view.max.y) continue;
    ++cutAway;
    for (float y = view.max.y + 1.0f; y < item.rect.max.y; y += 4.0f) {
      const engine::Graphic* hit = engine.GetSystem<engine::UiSystem>().Raycast({item.rect.center().x, y});
      EXPECT_FALSE(hit && Under(&hit->sceneObject(), rows)) << "a press at y " << y << " reached a row";
    }
  }
  EXPECT_GT(rowsDrawn, 0);
  EXPECT_GT(cutAway, 0) << "some row slid past the viewport's top";
}

}  // namespace
