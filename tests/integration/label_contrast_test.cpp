// Labels that the sky shows through read on the sky of every theme: each label against what is
// behind it (the theme's sky, under any see-through panel, or the label's own outline) has a
// contrast ratio of at least 4.5, in the menu, the wardrobe and a run's countdown.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/data/player_data_dive.h"
#include "game/menu/load_out_state_dive.h"
#include "game/run/level_manager_dive.h"
#include "shipped_game_fixture.h"

namespace {

constexpr float kReadable = 4.5f;  // contrast ratio for text of any size

float Linear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float Luminance(const engine::Color& c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}
float Contrast(const engine::Color& a, const engine::Color& b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
engine::Color Over(const engine::Color& top, const engine::Color& below) {
  const float a = top.a;
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1.0f};
}

class LabelContrastTest : public ShippedGameTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ShippedGameTest::SetUp();
    BootToLoadout();
    PlayerDataDive* data = PlayerDataDive::Instance();
    const std::string theme = GetParam();
    auto& owned = data->themes();
    auto at = std::find(owned.begin(), owned.end(), theme);
    if (at == owned.end()) at = owned.insert(owned.end(), theme);
    data->SetUsedTheme(static_cast<int>(at - owned.begin()));
    engine.StepFrames(2, kFrame);
  }

  // Every colour the sky of the theme on show can put behind a label, the worst of which counts.
  static std::vector<engine::Color> SkyColours() {
    std::vector<engine::Color> colours;
    if (const engine::Camera* camera = engine::Camera::Main()) colours.push_back(camera->backgroundColor);
    engine::SceneObject* sky = engine::SceneObject::Find("Main Camera/Sky");
    EXPECT_NE(sky, nullptr);
    if (!sky) return colours;
    for (auto* r : sky->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
      if (!r->sprite) continue;
      for (const auto& shape : r->sprite->shapes)
        colours.push_back(
            {shape.color.r * r->color.r, shape.color.g * r->color.g, shape.color.b * r->color.b, 1});
    }
    return colours;
  }

  // The labels drawn now under the canvas named, each against the sky and the see-through panels
  // drawn before it; returns how many were judged.
  int ExpectReadable(const std::string& canvas, const std::string& view) {
    SCOPED_TRACE(std::string(GetParam()) + ", " + view);
    const std::vector<engine::Color> sky = SkyColours();
    EXPECT_GT(sky.size(), 2u) << "no sky to judge against";
    std::vector<engine::UiDrawItem> items;
    engine.GetSystem<engine::UiSystem>().CollectDrawList(items);
    int judged = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      const auto* text = dynamic_cast<const engine::Text*>(items[i].graphic);
      if (!text || text->text.empty() || items[i].color.a < 0.5f) continue;
      const std::string path = text->sceneObject().Path();
      if (path.rfind(canvas + "/", 0) != 0) continue;
      const engine::Vec2 middle = items[i].rect.center();
      // Behind the label: the panels under its middle, in drawing order; an opaque one hides the sky.
      std::vector<engine::Color> panels;
      bool opaque = false;
      for (size_t k = 0; k < i; ++k) {
        if (!dynamic_cast<const engine::Image*>(items[k].graphic) || !items[k].rect.Contains(middle))
          continue;
        if (items[k].color.a >= 0.9f) {
          panels.clear();
          opaque = true;
        } else if (items[k].color.a > 0.0f) {
          panels.push_back(items[k].color);
        }
      }
      if (opaque) continue;  // on a solid plate: the theme does not reach it
      float worst = 1e9f;
      if (text->HasOutline() && text->outlineColor.a >= 0.9f) {
        worst = Contrast(items[i].color, text->outlineColor);
      } else {
        for (const engine::Color& ground : sky) {
          engine::Color behind = ground;
          for (const engine::Color& panel : panels) behind = Over(panel, behind);
          worst = std::min(worst, Contrast(items[i].color, behind));
        }
      }
      EXPECT_GE(worst, kReadable) << path << " \"" << text->text << "\"";
      ++judged;
    }
    return judged;
  }
};

TEST_P(LabelContrastTest, TheMenuAndTheWardrobeReadOnTheTheme) {
  EXPECT_GE(ExpectReadable("Loadout Canvas", "menu"), 3);

  auto* loadout = engine::SceneObject::Find("States/Loadout")->GetComponent<LoadOutStateDive>();
  ASSERT_TRUE(loadout->characterLockedLabel);
  Tap("Loadout Canvas/Wardrobe");
  engine.StepFrames(30, kFrame);
  // A character not owned: the wardrobe says it is locked.
  ASSERT_TRUE(StepUntil([&] { return loadout->AllowChange(); }, 300));
  Tap("Loadout Canvas/Room/Character Strip/Next Character");
  ASSERT_TRUE(StepUntil([&] { return loadout->characterLockedLabel->activeInHierarchy(); }, 300))
      << "the wardrobe shows no locked label";
  EXPECT_GE(ExpectReadable("Loadout Canvas", "wardrobe"), 3);
}

TEST_P(LabelContrastTest, TheCountdownReadsOnTheTheme) {
  Tap("Loadout Canvas/Run");
  LevelManagerDive* run = LevelManagerDive::Instance();
  ASSERT_TRUE(StepUntil([&] { return run && run->TimeToStart() >= 0.0f && run->TimeToStart() < 4.0f; }, 600));
  ASSERT_NE(run->CurrentTheme(), nullptr);
  ASSERT_EQ(run->CurrentTheme()->themeName, GetParam());
  EXPECT_GE(ExpectReadable("Run Canvas", "countdown"), 3);
}

INSTANTIATE_TEST_SUITE_P(Themes, LabelContrastTest, ::testing::Values("The Great Canyon", "Frozen Falls"),
                         [](const auto& info) {
                           std::string name = info.param;
                           name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                           return name;
                         });

}  // namespace
