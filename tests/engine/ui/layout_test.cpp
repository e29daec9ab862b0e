/*
 * Checks where a UiRect lands on the screen, given its anchors, pivot, position, size, parent and
 * scale and the scale of the canvas. Coordinates start at the lower left with y upwards. The
 * rectangles are read without stepping the engine, so a change has to show at the very next read.
 */
#include "engine/ui/ui_layout.h"

#include "ui_fixture.h"

using namespace engine;

using LayoutTest = UiFixture;

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  ScreenRect expected;
};

TEST_F(LayoutTest, AnchorsPivotPositionAndSizePlaceTheRectangle) {
  // The size is the span between the anchors plus sizeDelta, and the pivot lies at the anchor plus
  // the position. For the top-right row the pivot is at 1080 - 20 = 1060 and 1920 - 20 = 1900, and
  // the size of 200 by 100 reaches back to 860 and 1800. For the stretched row the width is 1080 -
  // 40 = 1040 about 540, so 20 to 1060.
  const LayoutCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{490, 935}, {590, 985}}},
      {"moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {{500, 915}, {600, 965}}},
      {"top-right corner, pivot there",
       {1, 1},
       {1, 1},
       {1, 1},
       {-20, -20},
       {200, 100},
       {{860, 1800}, {1060, 1900}}},
      {"lower-left pivot", {0, 0}, {0, 0}, {0, 0}, {30, 40}, {10, 10}, {{30, 40}, {40, 50}}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {{20, 20}, {1060, 1900}}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150}, {{0, 0}, {1080, 150}}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    UiRect* r = Element(c.name, nullptr, {}, c.position, c.sizeDelta, c.pivot);
    // Element puts both anchors at one point, so rows that span an area need them set separately.
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    EXPECT_EQ(r->ScreenRectangle(), c.expected);
    EXPECT_EQ(r->size(), c.expected.size());
  }
}

TEST_F(LayoutTest, ChildrenAnchorInTheirParentAndFollowItsScale) {
  UiRect* panel = Element("Panel", nullptr, {0, 0}, {100, 100}, {400, 200}, {0, 0});
  UiRect* corner = Element("Corner", &panel->sceneObject(), {1, 1}, {0, 0}, {20, 20}, {1, 1});
  // The panel ends at 500, 300; the corner's pivot sits there and its 20 units reach back to 480,
  // 280.
  EXPECT_EQ(corner->ScreenRectangle(), (ScreenRect{{480, 280}, {500, 300}}));

  // Scaling the panel about its lower-left pivot doubles everything in it.
  panel->transform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(panel->ScreenRectangle(), (ScreenRect{{100, 100}, {900, 500}}));
  // The 20 units now cover 40 pixels: 900 - 40 = 860 and 500 - 40 = 460.
  EXPECT_EQ(corner->ScreenRectangle(), (ScreenRect{{860, 460}, {900, 500}}));

  // Scaled to nothing, it covers no point at all.
  panel->transform().SetLocalScale({0, 0, 1});
  EXPECT_EQ(corner->ScreenRectangle().size(), Vec2(0, 0));
}

TEST_F(LayoutTest, CornerAnchoredElementStaysAtItsCornerWhenTheScreenChanges) {
  UiRect* badge = Element("Badge", nullptr, {1, 1}, {-10, -10}, {50, 50}, {1, 1});
  Application::SetScreenSize(720, 1280);
  // 720 - 10 = 710 and 1280 - 10 = 1270, less the size of 50.
  EXPECT_EQ(badge->ScreenRectangle(), (ScreenRect{{660, 1220}, {710, 1270}}));
}

TEST_F(LayoutTest, ScaleWithScreenSizeFitsTheReferenceResolution) {
  canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1080, 1920};
  Application::SetScreenSize(540, 960);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
  // The canvas size is in units, not pixels: 540 / 0.5 = 1080.
  EXPECT_EQ(canvas->size(), Vec2(1080, 1920));
  UiRect* full = Element("Full", nullptr, {0, 0}, {0, 0}, {1080, 1920}, {0, 0});
  EXPECT_EQ(full->ScreenRectangle(), (ScreenRect{{0, 0}, {540, 960}}));

  // A wider screen: matching the width or the height gives different scales, blending between.
  Application::SetScreenSize(1080, 960);
  // The width gives 1080 / 1080 = 1 and the height 960 / 1920 = 0.5. The blend is geometric:
  // halfway is the square root of 1 x 0.5, about 0.707, not 0.75.
  canvas->matchWidthOrHeight = 0.0f;
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
  canvas->matchWidthOrHeight = 1.0f;
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
  canvas->matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(canvas->ScaleFactor(), 0.70710677f, 1e-6f);
}

TEST_F(LayoutTest, TheTransformIsTheAnchoredPosition) {
  UiRect* r = Element("R", nullptr, {0, 0}, {0, 0}, {10, 10}, {0, 0});
  r->transform().SetLocalPosition({25, 35, 0});
  EXPECT_EQ(r->anchoredPosition(), Vec2(25, 35));
  EXPECT_EQ(r->ScreenRectangle().min, Vec2(25, 35));
  // Stretch also drops the offset of 25, 35 set above, as the result is the whole canvas.
  r->Stretch();
  EXPECT_EQ(r->ScreenRectangle(), (ScreenRect{{0, 0}, {1080, 1920}}));
}
