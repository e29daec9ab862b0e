/*
 * Checks a Slider whose value is set by code and by the pointer's place along its width. The
 * fixture's listener gathers the notified values in changes, so that a silent update can be told
 * from a reported one.
 */
#include "engine/ui/slider.h"

#include "ui_fixture.h"

using namespace engine;

class SliderTest : public UiFixture {
 protected:
  SliderTest() {
    UiRect* r = Panel("Slider", nullptr, {0, 0.5f}, {0, 0}, {1000, 40});
    // With the pivot on the left edge the slider covers x 0 to 1000 and y 940 to 980, so the
    // pointer's x / 1000 is the normalized value.
    r->pivot = {0, 0.5f};
    slider = r->sceneObject().AddComponent<Slider>();
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }
  Slider* slider = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, TheChangeEventCarriesTheNewValue) {
  slider->SetValue(0.25f);
  slider->SetValue(0.25f);  // unchanged: no event
  slider->SetValue(0.75f);
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f}));
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(slider->value(), 0.5f);
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(SliderTest, TheValueStaysInsideTheRangeAndRoundsToWholeNumbers) {
  slider->SetMaxValue(10.0f);
  slider->SetValue(12.0f);
  EXPECT_EQ(slider->value(), 10.0f);
  slider->SetValue(-3.0f);
  EXPECT_EQ(slider->value(), 0.0f);
  slider->SetWholeNumbers(true);
  // 4.6 rounds to 5, which is half of the range 0 to 10.
  slider->SetValue(4.6f);
  EXPECT_EQ(slider->value(), 5.0f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);

  // Narrowing the range pulls the value in, and says so.
  changes.clear();
  slider->SetMaxValue(3.0f);
  EXPECT_EQ(slider->value(), 3.0f);
  EXPECT_EQ(changes, (std::vector<float>{3.0f}));
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueFromThePointer) {
  slider->SetMaxValue(100.0f);
  // 250 / 1000 of the maximum of 100 gives 25.
  Tap({250, 960});
  EXPECT_FLOAT_EQ(slider->value(), 25.0f);
  Drag({250, 960}, {800, 960});
  EXPECT_FLOAT_EQ(slider->value(), 80.0f);
  slider->SetInteractable(false);
  Tap({500, 960});
  EXPECT_FLOAT_EQ(slider->value(), 80.0f);
}

TEST_F(SliderTest, TheFillFollowsTheValue) {
  UiRect* fill = Element("Fill", &slider->sceneObject(), {0, 0}, {0, 0}, {0, 0});
  slider->fillRect = fill;
  slider->SetValue(0.3f);
  // The fill started with no size; the slider gives it its full height and 0.3 x 1000 = 300 of its
  // width.
  EXPECT_EQ(fill->ScreenRectangle(), (ScreenRect{{0, 940}, {300, 980}}));
}
