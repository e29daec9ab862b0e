// The sky behind the dive: the chosen theme's in the menu, the run's own during runs.

#include "game/run/theme_sky.h"

#include <gtest/gtest.h>

#include "game/run/practice_run.h"
#include "game/run/run_fixture.h"

namespace {

class ThemeSkyTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    AddPart(0, 30, {"Rock@0,-10"});
    AddPart(0, 30, {"Rock@2,-20"});
    canyonSky = engine.CreateTemplateRoot("CanyonSky");
    iceSky = engine.CreateTemplateRoot("IceSky");
    theme.sky = canyonSky;
    Build();
    // A second theme with a sky of its own, owned by the player.
    ThemeDataDive ice = theme;
    ice.themeName = "Ice";
    ice.sky = iceSky;
    auto* data = RuraDARizoravor::Data::DataManager::Instance();
    data->themeLibrary.themes.push_back(ice);
    data->InitDatabase();
    player->themes() = {"Test", "Ice"};

    holder = engine::SceneObject::Create("Sky");
    holder->transform().SetPosition({0.0f, 0.0f, 20.0f});
    engine::SceneObject* authored = engine::SceneObject::Create("Authored");
    authored->transform().SetParent(&holder->transform(), false);
    sky = holder->AddComponent<ThemeSky>();
  }
  void TearDown() override {
    PracticeRun::Clear();
    RunFixture::TearDown();
  }

  // The names of the sky's children that still show.
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (const auto& child : holder->children())
      if (child->activeSelf() && !child->IsDestroyPending()) names.push_back(child->name());
    return names;
  }

  engine::SceneObject* canyonSky = nullptr;
  engine::SceneObject* iceSky = nullptr;
  engine::SceneObject* holder = nullptr;
  ThemeSky* sky = nullptr;
};

}  // namespace

TEST_F(ThemeSkyTest, TheMenuShowsTheChosenThemesSkyAndARunKeepsItsOwn) {
  player->SetUsedTheme(1);
  Frames(1);
  EXPECT_EQ(Shown(), std::vector<std::string>{"IceSky"});
  EXPECT_EQ(sky->shownTemplate(), iceSky);
  ASSERT_EQ(holder->children().size(), 1u);  // the authored child is gone by the frame's end
  EXPECT_EQ(holder->children()[0]->transform().localPosition(), engine::Vec3(0.0f));

  // Another theme chosen in the menu shows at once.
  player->SetUsedTheme(0);
  Frames(1);
  EXPECT_EQ(Shown(), std::vector<std::string>{"CanyonSky"});

  // The run takes up the chosen theme; choosing another during it leaves the run's sky alone.
  StartRun();
  player->SetUsedTheme(1);
  Frames(3);
  EXPECT_EQ(Shown(), std::vector<std::string>{"CanyonSky"});

  // Back in the menu, the next run's theme shows again.
  manager->End();
  manager->ClearPoolDestroyObjects();
  manager->SetIsFirstRun(true);
  Frames(1);
  EXPECT_EQ(Shown(), std::vector<std::string>{"IceSky"});
}

TEST_F(ThemeSkyTest, PracticeShowsThePracticeThemesSkyWhateverThePlayerChose) {
  player->SetUsedTheme(0);
  PracticeRun::Select({"Ice", "part0"});
  Frames(1);
  EXPECT_EQ(Shown(), std::vector<std::string>{"IceSky"});
  StartRun();
  Frames(2);
  EXPECT_EQ(Shown(), std::vector<std::string>{"IceSky"});
}

TEST_F(ThemeSkyTest, UntilAThemeIsKnownTheAuthoredSkyStays) {
  player->themes().clear();  // nothing owned: no theme to show
  Frames(2);
  EXPECT_EQ(Shown(), std::vector<std::string>{"Authored"});
  EXPECT_EQ(sky->shownTemplate(), nullptr);
}
