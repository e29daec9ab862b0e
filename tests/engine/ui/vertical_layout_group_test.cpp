#include "engine/ui/vertical_layout_group.h"

#include "ui_fixture.h"

using namespace engine;

// Three icons anchored at the top of a column, the way the in-run screen lists the active power-ups.
class VerticalLayoutGroupTest : public UiFixture {
 protected:
  VerticalLayoutGroupTest() {
    column = Element("Column", nullptr, {0.1f, 0.5f}, {0, 0}, {200, 800});
    group = column->sceneObject().AddComponent<VerticalLayoutGroup>();
    group->spacing = 20.0f;
    for (const char* name : {"A", "B", "C"})
      icons.push_back(
          Element(name, &column->sceneObject(), {0.5f, 1.0f}, {15, 300}, {150, 100}, {0.5f, 1.0f}));
  }
  UiRect* column = nullptr;
  VerticalLayoutGroup* group = nullptr;
  std::vector<UiRect*> icons;
};

TEST_F(VerticalLayoutGroupTest, ActiveChildrenStackFromTheTopAndAHiddenOneLeavesNoGap) {
  engine.Step(kFrame);
  EXPECT_EQ(icons[0]->anchoredPosition(), Vec2(15, 0));
  EXPECT_EQ(icons[1]->anchoredPosition(), Vec2(15, -120));
  EXPECT_EQ(icons[2]->anchoredPosition(), Vec2(15, -240));

  icons[1]->sceneObject().SetActive(false);
  engine.Step(kFrame);
  EXPECT_EQ(icons[2]->anchoredPosition(), Vec2(15, -120)) << "the hidden icon's room is taken";

  // A child scaled down takes the room it shows.
  icons[0]->transform().SetLocalScale(Vec3(0.5f));
  icons[1]->sceneObject().SetActive(true);
  engine.Step(kFrame);
  EXPECT_EQ(icons[1]->anchoredPosition(), Vec2(15, -70));
  EXPECT_EQ(icons[2]->anchoredPosition(), Vec2(15, -190));
}
