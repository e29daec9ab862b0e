// The menu's live character model as a player sees it: every character stands upright with its
// face the right way up, its idle turn never shows the flat figure edge-on, and a head accessory
// sits on the crown of the head on every character in every frame of the turn.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/character/character.h"
#include "game/character/character_accessories.h"
#include "game/frame/data_manager.h"
#include "game/menu/load_out_state_dive.h"
#include "shipped_game_fixture.h"

namespace {

class LoadoutModelLookTest : public ShippedGameTest {
 protected:
  void SetUp() override {
    ShippedGameTest::SetUp();
    BootToLoadout();
    loadout = engine::SceneObject::Find("States/Loadout")->GetComponent<LoadOutStateDive>();
    ASSERT_NE(loadout, nullptr);
  }

  // Puts character `index` on show, as the character strip does.
  void Show(int index) {
    ASSERT_TRUE(StepUntil([&] { return loadout->AllowChange(); }, 300));
    loadout->ChangeCharacterNew(index);
    ASSERT_TRUE(StepUntil([&] { return loadout->PopulateCharacterDone() && loadout->m_Character; }, 300));
  }

  Character* Model() const {
    return loadout->m_Character ? loadout->m_Character->GetComponent<Character>() : nullptr;
  }

  LoadOutStateDive* loadout = nullptr;
};

// How wide the model's figure is drawn, 1 seen face-on and 0 edge-on.
float Width(const engine::SceneObject& model) {
  const engine::Vec3 side = model.transform().rotation() * engine::Vec3(1.0f, 0.0f, 0.0f);
  return std::hypot(side.x, side.y);
}

TEST_F(LoadoutModelLookTest, TheIdleTurnNeverShowsTheFigureEdgeOn) {
  ASSERT_TRUE(loadout->rotateCharacterIdle);
  Show(0);
  float narrowest = 1.0f, widestTurn = 0.0f;
  for (float t = 0.0f; t < 2.0f * LoadOutStateDive::k_CharacterSwingPeriod; t += kFrame) {
    engine.Step(kFrame);
    ASSERT_TRUE(loadout->m_Character);
    narrowest = std::min(narrowest, Width(*loadout->m_Character));
    widestTurn = std::max(widestTurn, 1.0f - Width(*loadout->m_Character));
  }
  EXPECT_GE(narrowest, 0.6f) << "the figure turned close to edge-on";
  EXPECT_GT(widestTurn, 0.25f) << "the model hardly turns";
}

TEST_F(LoadoutModelLookTest, EveryCharacterStandsUprightWithItsFaceTheWayItsPortraitShowsIt) {
  const int characters = static_cast<int>(loadout->PopulatedCharacters().size());
  for (int c = 0; c < characters; ++c) {
    Show(c);
    Character* model = Model();
    ASSERT_NE(model, nullptr);
    SCOPED_TRACE(model->characterName);
    engine::Transform* head = model->transform().Find("Head");
    ASSERT_NE(head, nullptr);
    int headDown = 0, faceDown = 0;
    for (float t = 0.0f; t < LoadOutStateDive::k_CharacterSwingPeriod; t += 4 * kFrame) {
      engine.StepFrames(4, kFrame);
      if (head->position().y <= model->transform().position().y) ++headDown;
      // Heads are drawn hanging down, the crown toward their own -y; the portrait turns them up.
      if ((head->rotation() * engine::Vec3(0.0f, -1.0f, 0.0f)).y < 0.5f) ++faceDown;
    }
    EXPECT_EQ(headDown, 0) << "frames with the head below the body";
    EXPECT_EQ(faceDown, 0) << "frames with the face not upright";
  }
}

TEST_F(LoadoutModelLookTest, HeadAccessoriesStayOnTheCrownOfEveryCharacterThroughTheTurn) {
  const auto* accessories =
      RuraDARizoravor::Data::DataManager::Instance()->AccessoriesDatabase()->DictionaryInt();
  ASSERT_NE(accessories, nullptr);
  const int characters = static_cast<int>(loadout->PopulatedCharacters().size());
  ASSERT_GT(characters, 1);
  int checked = 0;
  for (int c = 0; c < characters; ++c) {
    Show(c);
    for (const auto& [key, accessory] : *accessories) {
      Character* model = Model();
      ASSERT_NE(model, nullptr);
      if (!accessory || accessory->accessoryParent != AccessoryParent::HEAD) continue;
      const PositionData& at = accessory->accessoriesPositionData[static_cast<size_t>(model->characterID)];
      if (at.scale.x == 0.0f) continue;
      SCOPED_TRACE(model->characterName + " wearing " + accessory->accessoryName);
      model->SetupAccesory(key);
      engine::Transform* head = model->transform().Find("Head");
      ASSERT_NE(head, nullptr);
      engine::Transform* slot = head->Find("Head Slot");
      ASSERT_NE(slot, nullptr);
      const auto* picture = slot->sceneObject().GetComponent<engine::SpriteRenderer>();
      ASSERT_TRUE(picture && picture->sprite);
      const engine::Vec2 middle = (picture->sprite->BoundsMin() + picture->sprite->BoundsMax()) * 0.5f;
      int onTheChin = 0;
      for (float t = 0.0f; t < LoadOutStateDive::k_CharacterSwingPeriod; t += 4 * kFrame) {
        engine.StepFrames(4, kFrame);
        // The crown is the side of the head away from the body.
        const engine::Vec3 neck = model->transform().position();
        const engine::Vec3 centre = head->position();
        const engine::Vec3 worn = slot->TransformPoint(engine::Vec3(middle, 0.0f));
        const engine::Vec2 outward = glm::normalize(engine::Vec2(centre - neck));
        if (glm::dot(engine::Vec2(worn - centre), outward) < 0.0f) ++onTheChin;
      }
      EXPECT_EQ(onTheChin, 0) << "frames with the accessory on the body's side of the head";
      ++checked;
    }
  }
  EXPECT_GT(checked, characters) << "too few head accessories were tried";
}

}  // namespace
