#include "engine/ui/scroll_view.h"

#include "ui_fixture.h"

using namespace engine;

// A 400-wide viewport at the screen's centre with 1200-wide content, left edges aligned.
class ScrollViewTest : public UiFixture {
 protected:
  ScrollViewTest() {
    UiRect* view = Panel("View", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 200});
    content = Element("Content", &view->sceneObject(), {0, 0.5f}, {0, 0}, {1200, 200}, {0, 0.5f});
    // The content has no image, so this panel takes the hits and the press climbs to the
    // ScrollView.
    Panel("Item", &content->sceneObject(), {0.5f, 0.5f}, {0, 0}, {1200, 200});
    scroll = view->sceneObject().AddComponent<ScrollView>();
    scroll->content = content;
    scroll->vertical = false;
  }
  UiRect* content = nullptr;
  ScrollView* scroll = nullptr;
};

TEST_F(ScrollViewTest, DraggingMovesTheContentAlongTheAllowedAxis) {
  scroll->inertia = false;
  Drag({700, 960}, {500, 900});
  // The 60 pixels downwards are dropped, since vertical is off.
  EXPECT_EQ(content->anchoredPosition(), Vec2(-200, 0));
}

TEST_F(ScrollViewTest, ReleasedWithSpeedItGlidesAndSlowsDown) {
  Drag({700, 960}, {600, 960}, 4);
  const float released = content->anchoredPosition().x;
  EXPECT_LT(scroll->velocity.x, 0.0f);
  const float speed = scroll->velocity.x;
  engine.Step(kFrame);
  EXPECT_LT(content->anchoredPosition().x, released);
  EXPECT_GT(scroll->velocity.x, speed);  // slower, still leftwards
  engine.StepFrames(600, kFrame);
  // Gliding has to end at exactly zero, not merely at a small speed.
  EXPECT_EQ(scroll->velocity, Vec2(0, 0));

  // Without inertia it stops where it was let go.
  scroll->inertia = false;
  // From -100 a drag of 100 stays well between the edges, so clamping plays no part.
  content->SetAnchoredPosition({-100, 0});
  Drag({700, 960}, {600, 960}, 4);
  const float stopped = content->anchoredPosition().x;
  engine.StepFrames(10, kFrame);
  EXPECT_EQ(content->anchoredPosition().x, stopped);
}

TEST_F(ScrollViewTest, ClampedContentNeverUncoversTheViewport) {
  // 1600 pixels is twice the way there is: the left limit is 400 - 1200 = -800.
  Drag({700, 960}, {-900, 960}, 8);
  engine.StepFrames(120, kFrame);
  EXPECT_NEAR(content->anchoredPosition().x, -800.0f, 1e-3f);
  Drag({300, 960}, {1500, 960}, 8);
  engine.StepFrames(120, kFrame);
  EXPECT_NEAR(content->anchoredPosition().x, 0.0f, 1e-3f);

  scroll->movementType = ScrollMovement::Unrestricted;
  scroll->inertia = false;
  Drag({700, 960}, {900, 960});
  EXPECT_EQ(content->anchoredPosition().x, 200.0f);
}

TEST_F(ScrollViewTest, TheWheelOverTheViewScrollsItAndNowhereElse) {
  scroll->scrollSensitivity = 50.0f;
  // A sideways list takes the wheel turned towards the player as a move to the right.
  input->SetMousePosition({540, 960});
  input->ScrollMouse({0, -2});
  engine.Step(kFrame);
  EXPECT_EQ(content->anchoredPosition(), Vec2(-100, 0));
  input->ScrollMouse({0, 1});
  engine.Step(kFrame);
  EXPECT_EQ(content->anchoredPosition(), Vec2(-50, 0));
  // A frame without a turn moves nothing: the wheel is an event, not a state.
  engine.Step(kFrame);
  EXPECT_EQ(content->anchoredPosition(), Vec2(-50, 0));

  // Beside the view the wheel is not the list's.
  input->SetMousePosition({100, 960});
  input->ScrollMouse({0, -3});
  engine.Step(kFrame);
  EXPECT_EQ(content->anchoredPosition(), Vec2(-50, 0));

  // Clamped content stops at its end however far the wheel turns.
  input->SetMousePosition({540, 960});
  input->ScrollMouse({0, -40});
  engine.Step(kFrame);
  EXPECT_NEAR(content->anchoredPosition().x, -800.0f, 1e-3f);
}

TEST_F(ScrollViewTest, TheWheelScrollsAVerticalListTowardsItsEnd) {
  // A tall list in a short view: turning the wheel towards the player shows what is below.
  UiRect* view = Panel("Tall View", nullptr, {0.5f, 0.5f}, {0, 600}, {400, 200});
  UiRect* list = Element("List", &view->sceneObject(), {0.5f, 1}, {0, 0}, {400, 1000}, {0.5f, 1});
  Panel("Row", &list->sceneObject(), {0.5f, 0.5f}, {0, 0}, {400, 1000});
  auto* tall = view->sceneObject().AddComponent<ScrollView>();
  tall->content = list;
  tall->horizontal = false;
  tall->scrollSensitivity = 30.0f;
  input->SetMousePosition({540, 1560});
  input->ScrollMouse({0, -3});
  engine.Step(kFrame);
  EXPECT_EQ(list->anchoredPosition(), Vec2(0, 90));
  input->ScrollMouse({0, 5});  // back up, no further than the top
  engine.Step(kFrame);
  EXPECT_NEAR(list->anchoredPosition().y, 0.0f, 1e-3f);
  EXPECT_EQ(content->anchoredPosition(), Vec2(0, 0)) << "the other list moved";
}
