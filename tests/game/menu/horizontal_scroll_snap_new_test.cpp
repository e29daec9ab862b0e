/*
 * Builds a scroll view with a snapping panel list, moves its content by hand, steps the engine and
 * reads the result from the list's public fields. MakeList returns a list whose panels already
 * exist, since it runs the first step itself. The fixture's scroll and contentRect point at the
 * list made last, so a test that builds several lists works on the newest one and switches off the
 * view of the one before. The checks cover layout, snapping, inertia, panel scale and lists
 * without panels.
 */
#include "game/menu/horizontal_scroll_snap_new.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;  // one frame, one physics step

class HorizontalScrollSnapNewTest : public ::testing::Test {
 protected:
  HorizontalScrollSnapNewTest() {
    panTemplate = SceneObject::Create("PanelTemplate");
    panTemplate->AddComponent<UiRect>()->sizeDelta = {200.0f, 300.0f};
    // The height of 20 and depth of 5 differ from zero so that the layout test can tell which
    // parts of the template's placement a panel keeps.
    panTemplate->transform().SetLocalPosition({0.0f, 20.0f, 5.0f});
  }

  // A list of panels 200 wide with gaps of 50: panel i is centred with the content at -250 i.
  HorizontalScrollSnapNew* MakeList(int panCount) {
    SceneObject* view = SceneObject::Create("ScrollView");
    view->AddComponent<UiRect>();
    scroll = view->AddComponent<ScrollView>();
    scroll->vertical = false;
    scroll->movementType = ScrollMovement::Unrestricted;
    SceneObject* content = SceneObject::Create("Content");
    content->transform().SetParent(&view->transform(), false);
    contentRect = content->AddComponent<UiRect>();
    scroll->content = contentRect;
    // The content stays inactive while the fields are filled in, so that the list starts up with
    // its panel count, speeds and template already set.
    content->SetActive(false);
    auto* list = content->AddComponent<HorizontalScrollSnapNew>();
    list->panCount = panCount;
    list->panOffset = 50;
    list->snapSpeed = 10.0f;
    list->scaleOffset = 1.0f;
    list->scaleSpeed = 10.0f;
    list->panTemplate = panTemplate;
    list->scrollRect = scroll;
    content->SetActive(true);
    engine.Step(kStep);  // start: the panels are made
    return list;
  }

  float ContentX() const { return contentRect->anchoredPosition().x; }
  void SetContentX(float x) { contentRect->SetAnchoredPosition({x, 0.0f}); }

  Engine engine;
  SceneObject* panTemplate = nullptr;
  ScrollView* scroll = nullptr;
  UiRect* contentRect = nullptr;
};

}  // namespace

TEST_F(HorizontalScrollSnapNewTest, PanelsAreLaidOutOneWidthAndOneGapApartUnderTheContent) {
  HorizontalScrollSnapNew* list = MakeList(3);
  ASSERT_EQ(list->instPans.size(), 3u);
  ASSERT_EQ(list->pansPos.size(), 3u);
  EXPECT_EQ(list->contentRect.get(), contentRect);
  // A panel's x is its index times the width plus the gap: 2 * (200 + 50) = 500 for the last one.
  const float xs[] = {0.0f, 250.0f, 500.0f};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    SceneObject* pan = list->instPans[i].get();
    ASSERT_NE(pan, nullptr);
    EXPECT_NE(pan, panTemplate);
    EXPECT_EQ(pan->transform().parent(), &contentRect->transform());
    EXPECT_EQ(pan->transform().localPosition().x, xs[i]);
    EXPECT_EQ(pan->transform().localPosition().y, 20.0f) << "each keeps its own height";
  }
  EXPECT_EQ(list->instPans[0]->transform().localPosition().z, 5.0f)
      << "the first keeps the template's placement";
  EXPECT_EQ(list->instPans[2]->transform().localPosition().z, 0.0f);
  // pansPos holds the content position that centres a panel, which is the panel's own position
  // negated: panel 1 at (250, 20) gives (-250, -20). The first entry is zero in both parts
  // although that panel sits at height 20.
  EXPECT_EQ(list->pansPos[0], Vec2(0.0f, 0.0f));
  EXPECT_EQ(list->pansPos[1], Vec2(-250.0f, -20.0f));
  EXPECT_EQ(list->pansPos[2], Vec2(-500.0f, -20.0f));
}

TEST_F(HorizontalScrollSnapNewTest, LetGoTheContentSnapsToTheNearestPanelAndTheFirstWinsATie) {
  // Released at -300 the content is 50 from panel 1 and 200 from panel 0. At -125 it is 125 from
  // both, and the lower index wins; one unit further, at -126, panel 1 is nearer by 124 to 126.
  // The values -900 and 60 lie beyond the ends and go back to the end panels.
  const struct {
    float letGoAt;
    int selected;
    float snapsTo;
  } cases[] = {{-300.0f, 1, -250.0f}, {-125.0f, 0, 0.0f},    {-126.0f, 1, -250.0f},
               {-480.0f, 2, -500.0f}, {-900.0f, 2, -500.0f}, {60.0f, 0, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letGoAt);
    HorizontalScrollSnapNew* list = MakeList(3);
    SetContentX(c.letGoAt);
    engine.Step(kStep);
    EXPECT_EQ(list->selectedPanID, c.selected);
    EXPECT_NE(ContentX(), c.letGoAt) << "the snap starts at the first step";
    // 150 steps of 0.02 are three seconds, enough for the snap to close even the 400 units from
    // -900 to within 0.01.
    engine.StepFrames(150, kStep);
    EXPECT_NEAR(ContentX(), c.snapsTo, 0.01f);
    EXPECT_EQ(list->contentVector, Vec2(ContentX(), 0.0f));
    // The engine is shared by the rounds of this loop, so the view of this round is switched off
    // before the next one builds its own.
    contentRect->sceneObject().parentObject()->SetActive(false);
  }
}

TEST_F(HorizontalScrollSnapNewTest, NoSnapWhileTheUserScrollsOrTheContentFliesFast) {
  HorizontalScrollSnapNew* list = MakeList(3);
  // Inertia is cleared first, so the check after the call shows that Scrolling(true) itself turned
  // it on.
  scroll->inertia = false;
  list->Scrolling(true);
  EXPECT_TRUE(scroll->inertia) << "scrolling lets the content fly on when released";
  SetContentX(-300.0f);
  // Panel 1 is just 50 away, so a content that stays at exactly -300 for 20 steps shows that the
  // snap is held back while the user scrolls.
  engine.StepFrames(20, kStep);
  EXPECT_EQ(ContentX(), -300.0f);

  list->Scrolling(false);
  // At this speed the content moves about 20 units in a step, from -300 to around -320. That is
  // still well inside the far end at -500, so passing an end cannot be what stops the fling.
  scroll->velocity = {-1000.0f, 0.0f};
  const float before = ContentX();
  engine.Step(kStep);
  EXPECT_TRUE(scroll->inertia) << "fast and inside the ends: the fling goes on";
  EXPECT_LT(ContentX(), before);
  EXPECT_EQ(list->contentVector.x, 0.0f) << "no snap while faster than 400";

  engine.StepFrames(300, kStep);  // the fling slows down, then the snap takes over
  EXPECT_FALSE(scroll->inertia);
  // Which panel the fling ends at is left open; the content is compared with the place of
  // whichever panel the list selected.
  EXPECT_NEAR(ContentX(), list->pansPos[list->selectedPanID].x, 0.01f);
}

TEST_F(HorizontalScrollSnapNewTest, InertiaIsSwitchedOffPastEitherEnd) {
  for (const float x : {10.0f, -510.0f}) {
    SCOPED_TRACE(x);
    HorizontalScrollSnapNew* list = MakeList(3);
    SetContentX(x);
    // The speed points outwards and is above the 400 at which snapping starts, so inertia can go
    // off here because of the position and not because the content is slow. Both positions are 10
    // past an end, the ends being 0 and -500.
    scroll->velocity = {x > 0.0f ? 900.0f : -900.0f, 0.0f};
    scroll->inertia = true;
    // Calling the physics update directly, without an engine step, keeps the scroll view from
    // moving the content or changing its speed before the check.
    list->FixedUpdate();
    EXPECT_FALSE(scroll->inertia);
    contentRect->sceneObject().parentObject()->SetActive(false);
  }
}

TEST_F(HorizontalScrollSnapNewTest, ThePanelAtTheMiddleGrowsAndTheOthersShrink) {
  HorizontalScrollSnapNew* list = MakeList(3);
  engine.StepFrames(150, kStep);
  // d 0: the clamp's top, 1 + 0.3; d 250 and 500: 50 / d is below the bottom, 0.5 + 0.3.
  const float expected[] = {1.3f, 0.8f, 0.8f};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Vec3 scale = list->instPans[i]->transform().localScale();
    EXPECT_NEAR(scale.x, expected[i], 1e-4f);
    EXPECT_NEAR(scale.y, expected[i], 1e-4f);
    EXPECT_EQ(scale.z, 0.0f);
    EXPECT_EQ(list->pansScale[i], Vec2(scale.x, scale.y));
  }

  SetContentX(-225.0f);  // 25 from panel 1: 50 / 25 clamps to 1
  // The content also snaps from -225 on to -250 in this time. Panel 1's distance falls from 25 to
  // 0 and its scale stays at the top, while panel 0's grows from 225 to 250, where 50 / 225 = 0.22
  // is already below the bottom of 0.5.
  engine.StepFrames(150, kStep);
  EXPECT_NEAR(list->instPans[1]->transform().localScale().x, 1.3f, 1e-4f);
  EXPECT_NEAR(list->instPans[0]->transform().localScale().x, 0.8f, 1e-4f);
}

TEST_F(HorizontalScrollSnapNewTest, OnePanelSitsAtTheOriginAndTheContentSnapsBackToZero) {
  HorizontalScrollSnapNew* list = MakeList(1);
  ASSERT_EQ(list->instPans.size(), 1u);
  EXPECT_EQ(list->instPans[0]->transform().localPosition().x, 0.0f);
  SetContentX(-80.0f);
  engine.StepFrames(150, kStep);
  EXPECT_NEAR(ContentX(), 0.0f, 0.01f);
  EXPECT_EQ(list->selectedPanID, 0);
}

TEST_F(HorizontalScrollSnapNewTest, NoPanelsOrNoTemplateMakesAnEmptyListThatStaysStill) {
  HorizontalScrollSnapNew* empty = MakeList(0);
  EXPECT_TRUE(empty->instPans.empty());
  // With no panel there is no snap target, so an odd position such as -42 must survive the steps
  // unchanged.
  SetContentX(-42.0f);
  engine.StepFrames(5, kStep);
  EXPECT_EQ(ContentX(), -42.0f);
  contentRect->sceneObject().parentObject()->SetActive(false);

  // The capture has to exist before MakeList, because the error is logged during the step that
  // MakeList runs.
  LogCapture log;
  // Clearing the fixture's pointer makes MakeList hand a null template to the list.
  panTemplate = nullptr;
  HorizontalScrollSnapNew* untemplated = MakeList(2);
  EXPECT_TRUE(untemplated->instPans.empty());
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "HorizontalScrollSnapNew has no panel template: no panels are made"));
}
