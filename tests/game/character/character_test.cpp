/*
 * Dresses two three-part characters from a library of three accessories, checks the sprite and
 * placement that end up on each body part, and then runs the content check over complete and
 * damaged objects. SetupAccesory receives an index into the DataManager's accessory list, picks
 * the placement by the character's ID and works on the matching entry of bodyParts. The tests
 * address parts by position in that vector, so the creation order in the fixture is part of what
 * they assert.
 */
#include "game/character/character.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/reflect/content_error.h"
#include "engine/render/sprite_renderer.h"
#include "game/character/character_content.h"
#include "game/frame/data_manager.h"

namespace {

// Two characters with a head, a torso and a left hand, and three accessories in the database:
// a hat and a scarf, placed differently on each character, and a boot for a foot neither has.
class CharacterAccessoryTest : public ::testing::Test {
 protected:
  CharacterAccessoryTest() {
    ad = MakeCharacter("Ad", CharacterID::AD);
    vude = MakeCharacter("Vude", CharacterID::VUDE);
    hat = MakeAccessory("Hat", AccessoryParent::HEAD, 1.0f);
    glove = MakeAccessory("Glove", AccessoryParent::HAND_L, 2.0f);
    boot = MakeAccessory("Boot", AccessoryParent::FOOT_R, 3.0f);
    engine::SceneObject* data = engine::SceneObject::Create("Data");
    // The object stays inactive while the component is added and filled, so it becomes active only
    // once the library is complete.
    data->SetActive(false);
    auto* manager = data->AddComponent<RuraDARizoravor::Data::DataManager>();
    // The order here gives the indices the tests pass: 0 is the hat, 1 the glove, 2 the boot, and
    // 7 lies past the end.
    manager->accessoriesLibrary.characterAccessories = {hat, glove, boot};
    data->SetActive(true);
  }

  Character* MakeCharacter(const std::string& name, CharacterID id) {
    engine::SceneObject* root = engine::SceneObject::Create(name);
    auto* c = root->AddComponent<Character>();
    c->characterName = name;
    c->characterID = id;
    // This order gives the part indices used below: 0 is the head, 1 the torso and 2 the left
    // hand.
    for (AccessoryParent part : {AccessoryParent::HEAD, AccessoryParent::TORSO, AccessoryParent::HAND_L}) {
      engine::SceneObject* node = engine::SceneObject::Create("Part");
      node->transform().SetParent(&root->transform(), false);
      node->AddComponent<engine::SpriteRenderer>();
      c->bodyParts.push_back({part, node});
    }
    return c;
  }

  // Placed for character i at (i + offset, 0, 0), turned i * 10 degrees, at scale 1 + i / 10.
  CharacterAccessories* MakeAccessory(const std::string& name, AccessoryParent part, float offset) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    auto* a = o->AddComponent<CharacterAccessories>();
    a->accessoryName = name;
    a->accessoryParent = part;
    auto picture = std::make_shared<engine::Sprite>();
    picture->name = name;
    o->AddComponent<engine::SpriteRenderer>()->sprite = picture;
    // Seven entries, one for each character ID, which is also the number the content check
    // demands. The glove for ID 1 sits at x = 1 + 2 = 3.
    for (int i = 0; i < 7; ++i) {
      const float f = static_cast<float>(i);
      a->accessoriesPositionData.push_back(
          {{f + offset, 0.0f, 0.0f}, {0.0f, 0.0f, f * 10.0f}, engine::Vec3(1.0f + f / 10.0f), 0});
    }
    return a;
  }

  // Null means that the part shows nothing. The pointer does not own the sprite.
  static const engine::Sprite* Shown(const Character& c, size_t part) {
    return c.bodyParts[part].bodyPartTransform->GetComponent<engine::SpriteRenderer>()->sprite.get();
  }
  static engine::Transform& Node(const Character& c, size_t part) {
    return c.bodyParts[part].bodyPartTransform->transform();
  }

  // Constructed before the constructor's body runs, so the engine exists by the time the first
  // scene object is created.
  engine::Engine engine;
  Character* ad = nullptr;
  Character* vude = nullptr;
  CharacterAccessories* hat = nullptr;
  CharacterAccessories* glove = nullptr;
  CharacterAccessories* boot = nullptr;
};

TEST_F(CharacterAccessoryTest, EachCharacterWearsTheAccessoryWhereItsPlacementSays) {
  // One library index has to give two different placements, since only the character's ID differs
  // between the passes.
  for (Character* c : {ad, vude}) {
    c->SetupAccesory(0);
    const float i = static_cast<float>(c->characterID);
    ASSERT_NE(Shown(*c, 0), nullptr);
    EXPECT_EQ(Shown(*c, 0)->name, "Hat");
    EXPECT_EQ(Node(*c, 0).localPosition(), engine::Vec3(i + 1.0f, 0.0f, 0.0f));
    // The angle gets a tolerance for rounding, while position and scale must match exactly.
    EXPECT_NEAR(Node(*c, 0).localEulerAngles().z, i * 10.0f, 1e-3f);
    EXPECT_EQ(Node(*c, 0).localScale(), engine::Vec3(1.0f + i / 10.0f));
    EXPECT_EQ(c->prevParentInt, 0);
  }
}

TEST_F(CharacterAccessoryTest, ChangingFromHeadToHandClearsTheHeadAndDressesTheHand) {
  vude->SetupAccesory(0);
  vude->SetupAccesory(1);
  EXPECT_EQ(Shown(*vude, 0), nullptr);
  ASSERT_NE(Shown(*vude, 2), nullptr);
  EXPECT_EQ(Shown(*vude, 2)->name, "Glove");
  EXPECT_EQ(Node(*vude, 2).localPosition(), engine::Vec3(3.0f, 0.0f, 0.0f));  // Vude is character 1
  EXPECT_EQ(vude->prevParentInt, 2);
}

TEST_F(CharacterAccessoryTest, TheSameAccessoryTwiceLeavesTheModelAsItWas) {
  ad->SetupAccesory(1);
  const engine::Vec3 placed = Node(*ad, 2).localPosition();
  ad->SetupAccesory(1);
  EXPECT_EQ(Shown(*ad, 2)->name, "Glove");
  EXPECT_EQ(Node(*ad, 2).localPosition(), placed);
  EXPECT_EQ(Shown(*ad, 0), nullptr);
}

TEST_F(CharacterAccessoryTest, AnAccessoryForAMissingPartShowsNothingAndMinusOneTakesAllOff) {
  ad->SetupAccesory(0);
  // No part matches, yet the hat from the call before must still come off.
  ad->SetupAccesory(2);  // a boot, and no foot
  for (size_t part = 0; part < 3; ++part) EXPECT_EQ(Shown(*ad, part), nullptr) << part;

  vude->SetupAccesory(1);
  // Puts a picture on all three parts, including the two that no accessory call dressed, so taking
  // off only the last accessory would not be enough.
  for (auto& part : vude->bodyParts)
    part.bodyPartTransform->GetComponent<engine::SpriteRenderer>()->sprite =
        hat->GetComponent<engine::SpriteRenderer>()->sprite;
  vude->SetupAccesory(Character::k_NoAccessory);
  for (size_t part = 0; part < 3; ++part) EXPECT_EQ(Shown(*vude, part), nullptr) << part;
}

TEST_F(CharacterAccessoryTest, AnUnknownAccessoryOrMissingPlacementIsLoggedAndChangesNothing) {
  engine::LogCapture log;
  ad->SetupAccesory(0);
  // The failed lookup must come before any clearing, or the hat would be lost.
  ad->SetupAccesory(7);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find the accessory 7"));
  EXPECT_EQ(Shown(*ad, 0)->name, "Hat");

  // Leaves entry 0 only, so Vude's index 1 falls just outside the list.
  glove->accessoriesPositionData.resize(1);
  vude->SetupAccesory(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The accessory 'Glove' has no position data for Vude"));
  EXPECT_EQ(Shown(*vude, 2), nullptr);
}

TEST_F(CharacterAccessoryTest, TheContentCheckNamesMissingPlacementsAndBodyParts) {
  EXPECT_NO_THROW(CheckCharacterContent(hat->sceneObject()));
  EXPECT_NO_THROW(CheckCharacterContent(ad->sceneObject()));
  hat->accessoriesPositionData.resize(6);
  try {
    CheckCharacterContent(hat->sceneObject());
    // FAIL leaves the test, so this line is reached only when the check threw nothing.
    FAIL() << "six placements for seven characters";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.objectPath(), "Hat");
    EXPECT_EQ(e.field(), "CharacterAccessories.accessoriesPositionData");
  }
  ad->bodyParts[1].bodyPartTransform.reset();
  try {
    CheckCharacterContent(ad->sceneObject());
    FAIL() << "a body part without its node";
  } catch (const engine::ContentError& e) {
    // The reported field carries the index of the damaged part, 1 for the torso.
    EXPECT_EQ(e.field(), "Character.bodyParts[1].bodyPartTransform");
  }
}

}  // namespace
