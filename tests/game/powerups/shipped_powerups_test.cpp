// The shipped power-ups: the main scene's three catalogues list the five kinds once each, every
// pickup can be touched and shows an effect on the character that its end takes away again, and
// a pickup without its effect is a content fault.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/content/scene_build.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/character/character_collider.h"
#include "game/character/character_content.h"
#include "game/character/character_fx_container.h"
#include "game/frame/game_manager.h"
#include "game/obstacles/collision_layers.h"
#include "game/powerups/consumable_database.h"
#include "game/run/content_check.h"
#include "game/run/level_manager_dive.h"
#include "support/temp_folder.h"

namespace {

// Pairs a type with the exact text its power-up must return from GetConsumableName.
struct Kind {
  ConsumableType type;
  const char* name;
};
constexpr Kind kKinds[] = {{ConsumableType::COIN_MAG, "Magnet"},
                           {ConsumableType::SCORE_MULTIPLAYER, "x2 Score"},
                           {ConsumableType::INVINCIBILITY, "Invincible"},
                           {ConsumableType::EXTRALIFE, "Life"},
                           {ConsumableType::ZOOM, "Zoom"}};

// Goes through the roots in order and returns the first match. The result is null when no root
// holds one, so the tests assert it before they use it.
template <class T>
T* FindIn(const std::vector<engine::SceneObject*>& roots) {
  for (engine::SceneObject* root : roots)
    if (T* found = root->GetComponentInChildren<T>(true)) return found;
  return nullptr;
}

// Unwraps the references into plain pointers, so that comparing two catalogues compares object
// identity and order: two equal-looking copies of a power-up would not match. An empty reference
// stays in the list as null.
std::vector<const Consumable*> Entries(const ConsumableDatabase& database) {
  std::vector<const Consumable*> out;
  for (const engine::Ref<Consumable>& c : database.consumbales) out.push_back(c.get());
  return out;
}

// Points the streaming path at the shipped content and clears the static catalogue on both sides
// of a test, so that entries from one test cannot answer lookups in the next. The old path is
// saved in the initialiser list, before the constructor body overwrites it, and the destructor
// puts it back.
class ShippedPowerUpsTest : public ::testing::Test {
 protected:
  ShippedPowerUpsTest() : m_previous(engine::Application::StreamingContentPath()) {
    engine::Application::SetStreamingContentPath(NIMBORA_CONTENT_DIR);
    ConsumableDatabase::ResetForTests();
  }
  ~ShippedPowerUpsTest() override {
    ConsumableDatabase::ResetForTests();
    engine::Application::SetStreamingContentPath(m_previous);
  }

  engine::Engine engine;

 private:
  std::string m_previous;
};

}  // namespace

// Builds the whole main scene once and compares the places that hold power-ups with each other,
// not just each one with a list.
TEST_F(ShippedPowerUpsTest, TheMainSceneCataloguesListTheFiveKindsOnceAndLoad) {
  engine::SceneBuild build("MainDive_new");
  build.Finish();
  const std::vector<engine::SceneObject*> roots = build.Roots();
  // A throw is recorded against the root it came from and the loop goes on, so one run shows the
  // faults of all roots.
  for (engine::SceneObject* root : roots) EXPECT_NO_THROW(CheckCharacterContent(*root)) << root->name();

  GameManager* game = FindIn<GameManager>(roots);
  LevelManagerDive* run = FindIn<LevelManagerDive>(roots);
  CharacterFxContainer* fx = FindIn<CharacterFxContainer>(roots);
  CharacterCollider* collider = FindIn<CharacterCollider>(roots);
  // The pointers are used without further checks below, so the test has to stop here if one is
  // missing.
  ASSERT_TRUE(game && run && fx && collider);

  // GetConsumbale is a static lookup that the fixture has just reset, so the catalogue must be
  // loaded before the first kind is asked for.
  game->m_ConsumableDatabase.Load();
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const Consumable* c = ConsumableDatabase::GetConsumbale(kind.type);
    ASSERT_NE(c, nullptr) << "the shop and the held power-up cannot find this kind";
    EXPECT_EQ(c->GetConsumableName(), kind.name);
  }
  // The loop has found each of the five kinds; a size of exactly five then leaves no room for a
  // duplicate or an extra entry.
  EXPECT_EQ(game->m_ConsumableDatabase.consumbales.size(), std::size(kKinds));
  // The spawner, the shop and the effects must speak of the same objects.
  EXPECT_EQ(Entries(run->consumableDatabase), Entries(game->m_ConsumableDatabase));
  EXPECT_EQ(Entries(fx->consumableDatabase), Entries(game->m_ConsumableDatabase));

  // The effects reach the character: through the run manager, which hangs them on it, and
  // through the collision handler, which the power-ups ask for them.
  EXPECT_EQ(run->charFxContainer.get(), fx);
  EXPECT_EQ(collider->characterFxContainer.get(), fx);
  // Both references are dereferenced in the loop that follows, so a missing one ends the test.
  ASSERT_TRUE(collider->pickupFX && collider->WaveFX);
  // Each of the two general effects must itself be in the container's object list. The comparison
  // is by address, so another object of the same name does not count.
  for (const engine::ParticleSystem* general : {collider->pickupFX.get(), collider->WaveFX.get()}) {
    bool carried = false;
    for (const engine::Ref<engine::SceneObject>& o : fx->characterFxConteiner)
      carried = carried || o.get() == &general->sceneObject();
    EXPECT_TRUE(carried) << general->sceneObject().Path() << " would stay behind when the character dives";
  }
}

// Checks every catalogue entry on its own; the scoped trace names the pickup in each failure
// message.
TEST_F(ShippedPowerUpsTest, EveryPickupIsATouchablePowerUpWithAnIconAndAnEffectItsEndHides) {
  engine::SceneBuild build("MainDive_new");
  build.Finish();
  const GameManager* game = FindIn<GameManager>(build.Roots());
  ASSERT_NE(game, nullptr);
  for (const Consumable* c : Entries(game->m_ConsumableDatabase)) {
    ASSERT_NE(c, nullptr);
    SCOPED_TRACE(c->GetConsumableName());
    const engine::SceneObject& pickup = c->sceneObject();
    // The layer and the trigger flag belong together: the pickup needs the layer to be collected
    // and the trigger to be touched without blocking.
    EXPECT_EQ(pickup.layer(), POWERUP) << "the collision handler only collects power-ups on their layer";
    const auto* trigger = pickup.GetComponent<engine::Collider2D>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    const auto* look = pickup.GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->sprite);
    EXPECT_TRUE(c->icon) << "the shop, the selector and the active widget show it";
    EXPECT_GT(c->duration, 0.0f);
    EXPECT_TRUE(c->canBeSpawned);
    // An assertion, because the next two checks read through this reference.
    ASSERT_TRUE(c->activatedParticle);
    // The base end hides only a looping effect: any other would stay on the character.
    EXPECT_TRUE(c->activatedParticle->main.loop);
    EXPECT_TRUE(c->activatedParticle->main.playOnAwake) << "shown by activation alone";
  }
}

// Adds one faulty template to a copy of the test content, so the checker has a single thing to
// complain about and the source folder stays as it is.
TEST_F(ShippedPowerUpsTest, APickupWithoutItsEffectIsAContentFaultNamingItsField) {
  namespace fs = std::filesystem;
  const test::TempFolder folder("pickup-without-effect");
  fs::copy(fs::path(NIMBORA_SOURCE_DIR) / "tests/content", folder.path(), fs::copy_options::recursive);
  // The stream is a temporary that is closed at the end of this statement, so the file is complete
  // on disk before CheckRunContent reads it. The Zoom gets a duration but no activatedParticle.
  std::ofstream(folder.path() / "templates/Bare Zoom.json")
      << R"({"name": "Bare Zoom", "layer": 10, "components": [{"type": "Zoom", "fields": {"duration": 5}}]})";

  const RunContentReport report = CheckRunContent(folder.path().string());
  // Exactly one fault: more would mean that the missing effect, or something else in the copy, is
  // reported under further keys.
  ASSERT_EQ(report.faults.size(), 1u);
  EXPECT_EQ(report.faults[0].file, (folder.path() / "templates/Bare Zoom.json").string());
  // The key is built from the object's name, the component type and the field, which leads an
  // author straight to the empty slot.
  EXPECT_EQ(report.faults[0].key, "Bare Zoom: Zoom.activatedParticle") << report.faults[0].Text();
}
