#include "engine/ui/rect_mask.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "ui_fixture.h"

using namespace engine;

namespace {

// A header across the top of the screen and, under it, a 400 x 400 viewport with a mask whose
// first row has slid half out of it, up under the header.
class RectMaskTest : public UiFixture {
 protected:
  RectMaskTest() {
    header = Panel("Header", nullptr, {0.5f, 0.5f}, {0, 300}, {1080, 200});  // y 1160 to 1360
    view = Panel("View", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});         // y 760 to 1160
    mask = view->sceneObject().AddComponent<RectMask>();
    // The first row straddles the viewport's upper edge: y 1060 to 1260.
    row = Panel("Row", &view->sceneObject(), {0.5f, 0.5f}, {0, 200}, {400, 200});
    button = row->sceneObject().AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }

  const UiDrawItem* Drawn(const UiRect* rect) {
    ui().CollectDrawList(items);
    const auto found = std::find_if(items.begin(), items.end(), [&](const UiDrawItem& item) {
      return &item.graphic->sceneObject() == &rect->sceneObject();
    });
    return found == items.end() ? nullptr : &*found;
  }

  UiRect *header = nullptr, *view = nullptr, *row = nullptr;
  RectMask* mask = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  std::vector<UiDrawItem> items;
};

TEST_F(RectMaskTest, WidgetsUnderAMaskReportItsRectangleAndNestedMasksIntersect) {
  const ScreenRect viewport{{340, 760}, {740, 1160}};
  ASSERT_NE(Drawn(row), nullptr);
  EXPECT_EQ(Drawn(row)->clip, viewport);
  EXPECT_EQ(Drawn(view)->clip, viewport) << "the viewport's own image lies inside it anyway";
  EXPECT_FALSE(Drawn(header)->clip.has_value()) << "nothing outside a mask is cut";

  // A mask inside the row: its children are cut to where the row and the viewport overlap.
  UiRect* icon = Panel("Icon", &row->sceneObject(), {0.5f, 0.5f}, {150, 0}, {100, 100});
  row->sceneObject().AddComponent<RectMask>();
  EXPECT_EQ(Drawn(icon)->clip, (ScreenRect{{340, 1060}, {740, 1160}}));

  // Masks that do not overlap leave nothing to draw.
  row->SetAnchoredPosition({0, 500});
  const ScreenRect nothing = *Drawn(icon)->clip;
  EXPECT_EQ(nothing.width() * nothing.height(), 0.0f);

  mask->SetEnabled(false);
  row->sceneObject().GetComponent<RectMask>()->SetEnabled(false);
  EXPECT_FALSE(Drawn(icon)->clip.has_value()) << "a disabled mask cuts nothing";
}

TEST_F(RectMaskTest, APressOnACutAwayPartReachesWhatIsDrawnThereInstead) {
  EXPECT_EQ(&ui().Raycast({540, 1200})->sceneObject(), &header->sceneObject());
  Tap({540, 1200});
  EXPECT_EQ(clicks, 0) << "the row's part above the viewport is not on screen";
  Tap({540, 1100});
  EXPECT_EQ(clicks, 1) << "the visible part still takes presses";
}

TEST_F(RectMaskTest, TheWheelOverTheCutAwayPartDoesNotScrollTheView) {
  UiRect* content = Element("Content", &view->sceneObject(), {0.5f, 1.0f}, {0, 0}, {400, 1200}, {0.5f, 1.0f});
  row->transform().SetParent(&content->sceneObject().transform(), true);
  row->SetAnchoredPosition({0, 600});  // from the content's middle: straddling the viewport's top again
  ASSERT_EQ(row->ScreenRectangle(), (ScreenRect{{340, 1060}, {740, 1260}}));
  auto* scroll = view->sceneObject().AddComponent<ScrollView>();
  scroll->content = content;
  scroll->horizontal = false;
  scroll->inertia = false;
  ui().PointerScrolled({540, 1200}, {0, -1});
  EXPECT_EQ(content->anchoredPosition(), Vec2(0, 0)) << "the header is under the wheel there";
  ui().PointerScrolled({540, 1000}, {0, -1});
  EXPECT_NE(content->anchoredPosition(), Vec2(0, 0));
}

}  // namespace
