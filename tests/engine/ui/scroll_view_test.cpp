/*
 * Checks a horizontal ScrollView by dragging over it and reading the content's anchored position.
 * A drag moves the content directly, the release leaves a velocity that carries it on while
 * inertia is set, and further steps let it slow down or settle at an edge.
 */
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
