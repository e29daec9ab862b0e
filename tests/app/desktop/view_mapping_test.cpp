// Where the window draws the world and the interface: through a camera's view and viewport,
// with the window's y running down.

#include "app/desktop/view_mapping.h"

#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/engine.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The screen size given to the engine and the size the tests pass to the mapping are the same 600
// by 800. That lets a camera's own projection be compared with the pixels that the mapping
// returns.
class ViewMappingTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Application::SetScreenSize(kWidth, kHeight); }
  // The size is set by a static call, not on this fixture's engine, so it is put back to 1080 by
  // 1920 to keep 600 by 800 from reaching later tests.
  void TearDown() override { engine::Application::SetScreenSize(1080, 1920); }

  // Makes a camera on an object of its own, turned about z only. The orthographic size of 4 is
  // half the view's height, so the viewport shows 8 world units from bottom to top, which is 100
  // pixels a unit over the full 800.
  engine::Camera& MakeCamera(const Vec3& position, float rotationDegrees, engine::ViewportRect rect) {
    engine::SceneObject* o = engine::SceneObject::Create("Camera");
    o->transform().SetPosition(position);
    o->transform().SetRotation(engine::EulerDegrees(0, 0, rotationDegrees));
    auto* camera = o->AddComponent<engine::Camera>();
    camera->orthographicSize = 4.0f;
    camera->rect = rect;
    return *camera;
  }

  static constexpr int kWidth = 600;
  static constexpr int kHeight = 800;
  engine::Engine engine;
};

TEST_F(ViewMappingTest, CameraCentreLandsInTheMiddleOfItsViewport) {
  engine::Camera& full = MakeCamera({3, -2, -10}, 0, {});
  EXPECT_EQ(app::WorldToPixel(full, kWidth, kHeight)(Vec3(3, -2, 0)), Vec2(300, 400));
}

TEST_F(ViewMappingTest, WorldPointsAgreeWithTheCameraFlippedToWindowRows) {
  struct Case {
    Vec3 position;
    float rotation;
    engine::ViewportRect rect;
  };
  // The second viewport is 300 by 400 pixels, starting 150 from the left in the upper half. The
  // third adds a rotation in the lower half, so a mistake in the offset, the flip or the turn
  // shows up in at least one case.
  const Case cases[] = {
      {{0, 0, -10}, 0, {}},
      {{2.5f, -1, -10}, 0, {0.25f, 0.5f, 0.5f, 0.5f}},
      {{-1, 4, -10}, 30, {0, 0, 1, 0.5f}},
  };
  const Vec3 points[] = {{0, 0, 0}, {1.5f, 2, 0}, {-3, -0.5f, 0}};
  for (const Case& c : cases) {
    engine::Camera& camera = MakeCamera(c.position, c.rotation, c.rect);
    const app::WorldToPixel view(camera, kWidth, kHeight);
    for (const Vec3& p : points) {
      const Vec3 screen = camera.WorldToScreenPoint(p);
      const Vec2 pixel = view(p);
      EXPECT_NEAR(pixel.x, screen.x, 1e-3f);
      // The camera counts screen y up from the bottom edge and the window counts down from the
      // top, so only y is flipped.
      EXPECT_NEAR(pixel.y, kHeight - screen.y, 1e-3f);
    }
    // Each case removes its camera's object, so cameras do not pile up over the loop.
    engine::DestroyImmediate(camera.sceneObject());
  }
}

TEST_F(ViewMappingTest, AnObjectsPlaneMapsInOnePieceAsItsPointsDoOneByOne) {
  engine::Camera& camera = MakeCamera({-1, 4, -10}, 30, {0, 0, 1, 0.5f});
  const app::WorldToPixel view(camera, kWidth, kHeight);
  engine::SceneObject* parent = engine::SceneObject::Create("Parent");
  parent->transform().SetPosition({2, -3, 1});
  parent->transform().SetRotation(engine::EulerDegrees(0, 0, -50));
  // The uneven scale with a negative y mirrors and stretches the plane. The child is turned by 20
  // degrees beneath it and so comes out sheared, which a mapping made only of position, angle and
  // scale could not reproduce.
  parent->transform().SetLocalScale({1.5f, -0.5f, 1});
  engine::SceneObject* child = engine::SceneObject::Create("Child");
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({0.5f, 1, 0});
  child->transform().SetLocalRotation(engine::EulerDegrees(0, 0, 20));
  for (const engine::Transform* placed : {&parent->transform(), &child->transform()}) {
    // Through folds the object's matrix and the camera's view into one flat transform. It must
    // give the same pixels as taking each point to the world first and then through the view.
    const app::PixelAffine flat = view.Through(placed->LocalToWorldMatrix());
    for (const Vec2& p : {Vec2(0, 0), Vec2(1.5f, 2), Vec2(-3, -0.5f)}) {
      const Vec2 expected = view(placed->TransformPoint(Vec3(p, 0)));
      EXPECT_NEAR(flat(p).x, expected.x, 1e-3f);
      EXPECT_NEAR(flat(p).y, expected.y, 1e-3f);
    }
  }
}

TEST_F(ViewMappingTest, PixelsPerUnitFollowTheViewportHeight) {
  engine::Camera& half = MakeCamera({0, 0, -10}, 0, {0, 0.5f, 1, 0.5f});
  const app::WorldToPixel view(half, kWidth, kHeight);
  // Half of the 800 rows is 400 pixels, shared among the 8 units in view.
  EXPECT_FLOAT_EQ(view.pixelsPerUnit(), 400.0f / 8.0f);
  // The upper half of the window: one unit up from the centre is 50 pixels nearer the top.
  EXPECT_EQ(view(Vec3(0, 1, 0)), Vec2(300, 150));
}

TEST_F(ViewMappingTest, ViewportRectanglesBecomeWindowRectanglesCutToTheWindow) {
  EXPECT_EQ(app::ViewportPixels({}, kWidth, kHeight), (app::PixelRect{0, 0, 600, 800}));
  // The lower-right quarter: its top edge is half-way down the window.
  EXPECT_EQ(app::ViewportPixels({0.5f, 0, 0.5f, 0.5f}, kWidth, kHeight),
            (app::PixelRect{300, 400, 300, 400}));
  // The rectangle runs from -0.5 to 0.5 across and from 0.75 to 1.75 up. Cut to the window, that
  // leaves the left 300 pixels and the top 200 rows.
  EXPECT_EQ(app::ViewportPixels({-0.5f, 0.75f, 1, 1}, kWidth, kHeight), (app::PixelRect{0, 0, 300, 200}));
  // A viewport wholly to the right of the window gets width zero, not a negative one.
  EXPECT_EQ(app::ViewportPixels({1.5f, 0, 1, 1}, kWidth, kHeight).w, 0.0f);
}

TEST_F(ViewMappingTest, InterfaceRectanglesFlipToWindowRows) {
  const engine::ScreenRect bottomLeft{{10, 20}, {110, 70}};
  // The top edge at 70 from the bottom becomes row 800 - 70 = 730. The height stays 70 - 20 = 50.
  EXPECT_EQ(app::ScreenRectPixels(bottomLeft, kHeight), (app::PixelRect{10, 730, 100, 50}));
}

}  // namespace
