/*
 * Checks how collisions.json decides which physics layers ignore each other.
 * CollisionMatrix::Load() reads the file and resolves its layer names, and Apply() hands the
 * result to Physics2D, where the tests query it by layer number. The names come from Layers, so
 * layers.json has to be loaded first, as SetUp() does. Broken files must raise a ContentError that
 * points at the entry, and the last test checks the shipped content through BootGame().
 */
#include "engine/physics/collision_matrix.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/content/game_config.h"
#include "engine/content/layers.h"
#include "engine/core/engine.h"
#include "engine/physics/physics2d.h"
#include "engine/reflect/content_error.h"
#include "support/temp_content.h"

using namespace engine;
using test::TempContent;

namespace {

class CollisionMatrixTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tests below use these numbers directly, for example 11 and 14 for Character and
    // Invincible.
    content.Write("layers.json", R"({"8": "Coin", "9": "Obstacle", "11": "Character", "14": "Invincible"})");
    Layers::Load(content.root());
  }

  TempContent content;
  Engine engine;
};

TEST_F(CollisionMatrixTest, ListedPairsNeverTouchAndEveryOtherPairDoes) {
  content.Write("collisions.json", R"({"ignore": [["Character", "Invincible"], ["Coin", "Coin"]]})");
  // Apply() has to clear pairs the file does not list as well as set those it does; this one must
  // be gone afterwards.
  Physics2D::IgnoreLayerCollision(9, 11);  // left over from an earlier run of the game
  CollisionMatrix::Load(content.root()).Apply();
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(11, 14));
  // A pair is listed in one order but holds in both.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(14, 11));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 8));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 11));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 11));
  // Layers without a name in layers.json collide too.
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 31));
}

// SetUp() wrote layers.json but no collisions.json. That is not an error: the matrix comes back
// with no file name and no ignored pairs.
TEST_F(CollisionMatrixTest, WithoutTheFileEveryLayerTouchesEveryOther) {
  const CollisionMatrix matrix = CollisionMatrix::Load(content.root());
  EXPECT_TRUE(matrix.file.empty());
  EXPECT_TRUE(matrix.ignored.empty());
}

TEST_F(CollisionMatrixTest, ABrokenFileIsRefusedNamingTheEntryAtFault) {
  struct Case {
    const char* text;
    // Path of the fault inside the file, counted from zero: ignore[0][1] is the second name of the
    // first pair, ignore[1] the whole second entry, and an empty path the top level.
    const char* field;
    const char* problem;
  };
  const Case kBroken[] = {
      {R"({"ignore": [["Character", "Invincibel"]]})", "ignore[0][1]",
       "no layer is named 'Invincibel' (see layers.json)"},
      {R"({"ignore": [["Coin", "Obstacle"], ["Character"]]})", "ignore[1]",
       R"(expected a pair of layer names, found ["Character"])"},
      {R"({"ignore": [[11, "Coin"]]})", "ignore[0][0]", "expected a layer name, found 11"},
      {R"({"ignore": {"Coin": "Obstacle"}})", "ignore", "expected a list of layer pairs"},
      {R"([["Coin", "Obstacle"]])", "", R"(expected an object with the list "ignore")"},
  };
  for (const Case& c : kBroken) {
    SCOPED_TRACE(c.text);
    content.Write("collisions.json", c.text);
    try {
      CollisionMatrix::Load(content.root());
      // Reached when Load() did not throw.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), content.Path("collisions.json"));
      EXPECT_EQ(e.field(), c.field);
      EXPECT_EQ(e.problem(), c.problem);
    }
  }
  // The list itself is valid here; the unknown key "collide" alone is enough for a refusal.
  content.Write("collisions.json", R"({"ignore": [], "collide": []})");
  EXPECT_THROW(CollisionMatrix::Load(content.root()), ContentError);
}

TEST_F(CollisionMatrixTest, BootingTheGameSetsTheShippedMatrixBeforeTheFirstScene) {
  Application::SetStreamingContentPath(NIMBORA_CONTENT_DIR);
  // Set before booting, so that the boot has an ignored pair to clear.
  Physics2D::IgnoreLayerCollision(9, 11);
  BootGame();
  const int character = Layers::NameToLayer("Character");
  const int parts = Layers::NameToLayer("CharacterParts");
  const int struck = Layers::NameToLayer("Invincible");
  // Stops here if the name is unknown, since the queries below mean nothing with a negative layer.
  ASSERT_GE(character, 0);
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(character, struck));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(parts, struck));
  // What the character must feel: hazards, halos, power-ups.
  for (const char* layer : {"Obstacle", "Coin", "Powerup", "CoinFolded", "Enemy", "Default"}) {
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(character, Layers::NameToLayer(layer))) << layer;
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(parts, Layers::NameToLayer(layer))) << layer;
  }
}

}  // namespace
