/*
 * Checks the validation of obstacle templates, which reports a fault by throwing a ContentError
 * that names the object, the field and the problem. A table of cases each builds one faulty
 * component on an inactive child, and one test passes a sound part through to show that valid
 * content is accepted. The last two tests write a coin line as template text, load it, and either
 * open a copy or expect a fault, covering the way from authored fields to a running line.
 */
#include "game/obstacles/obstacle_content.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/content/template_library.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/reflect/content_error.h"
#include "engine/render/line_renderer.h"
#include "engine/render/texture.h"
#include "game/obstacles/coin.h"
#include "game/obstacles/coin_folded.h"
#include "game/obstacles/collision_layers.h"
#include "game/obstacles/growing_line.h"
#include "game/obstacles/obstacle_bird.h"
#include "game/obstacles/obstacle_dynamic.h"
#include "game/obstacles/obstacle_growing.h"
#include "game/obstacles/obstacle_rock.h"
#include "game/obstacles/obstacle_rock_snake.h"
#include "game/obstacles/trigger_for_obstacle.h"
#include "obstacle_fixture.h"
#include "support/temp_content.h"

using namespace engine;
using obstacles_test::MakeSprite;

namespace {

// Builds one faulty component on the object "Part/Broken" of a template.
struct FaultCase {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::function<void(SceneObject& broken)> build;
  const char* field;
  // Compared in full, so rewording a message in the check means changing its case here too.
  const char* problem;
};

SceneObject* Child(SceneObject& parent, const char* name) {
  SceneObject* child = SceneObject::Create(name);
  child->transform().SetParent(&parent.transform(), false);
  return child;
}

class ObstacleContentFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ObstacleContentFaultTest, NamesTheObjectAndTheField) {
  Engine engine;
  SceneObject* part = engine.CreateTemplateRoot("Part");
  SceneObject* broken = Child(*part, "Broken");
  broken->SetActive(false);  // inactive objects are checked too
  GetParam().build(*broken);
  try {
    CheckObstacleContent(*part);
    // Reached only when nothing was thrown; without it, a check that accepts everything would
    // pass.
    ADD_FAILURE() << "no fault found";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.objectPath(), "Part/Broken");
    EXPECT_EQ(e.field(), GetParam().field);
    EXPECT_EQ(e.problem(), GetParam().problem);
  }
}

// At namespace scope, so the lambdas below can use it without capturing it.
const auto kRock = MakeSprite("rock");

INSTANTIATE_TEST_SUITE_P(
    Obstacles, ObstacleContentFaultTest,
    ::testing::Values(
        FaultCase{"RockWithOneSprite",
                  [](SceneObject& o) {
                    auto* rock = o.AddComponent<ObstacleRock>();
                    // The renderer is set so that the sprite count is the only fault. The throw
                    // ends the check, so a second fault could hide the one being tested.
                    rock->spriteRenderer = o.AddComponent<SpriteRenderer>();
                    rock->sprites = {kRock};
                  },
                  "ObstacleRock.sprites", "needs at least 2 entries (0 whole, 1 struck), found 1"},
        FaultCase{"RockWithAnEmptyStruckSprite",
                  [](SceneObject& o) {
                    auto* rock = o.AddComponent<ObstacleRock>();
                    rock->spriteRenderer = o.AddComponent<SpriteRenderer>();
                    // Two entries satisfy the count, which lets the check get as far as the empty
                    // one.
                    rock->sprites = {kRock, nullptr};
                  },
                  "ObstacleRock.sprites", "entry 1 is not set"},
        FaultCase{"RockWithoutRenderer",
                  [](SceneObject& o) {
                    // The other way round: the sprites are complete and the renderer is left out.
                    o.AddComponent<ObstacleRock>()->sprites = {kRock, kRock};
                  },
                  "ObstacleRock.spriteRenderer", "is not set"},
        FaultCase{"DynamicWithoutSprites",
                  [](SceneObject& o) {
                    // The list is left empty, the lowest count the message can report.
                    o.AddComponent<ObstacleDynamic>()->spriteRenderer = o.AddComponent<SpriteRenderer>();
                  },
                  "ObstacleDynamic.sprites", "needs at least 2 entries (0 whole, 1 struck), found 0"},
        FaultCase{"SnakeWithOneSprite",
                  [](SceneObject& o) {
                    auto* snake = o.AddComponent<ObstacleRockSnake>();
                    snake->spriteRenderer = o.AddComponent<SpriteRenderer>();
                    // One renderer fills both fields; the case needs them set, not different.
                    snake->snakeSpriteRenderer = snake->spriteRenderer;
                    snake->sprites = {kRock};
                  },
                  "ObstacleRockSnake.sprites", "needs at least 2 entries (0 whole, 1 struck), found 1"},
        FaultCase{"SnakeWithoutBiteZone",
                  [](SceneObject& o) {
                    auto* snake = o.AddComponent<ObstacleRockSnake>();
                    snake->spriteRenderer = o.AddComponent<SpriteRenderer>();
                    snake->snakeSpriteRenderer = snake->spriteRenderer;
                    snake->sprites = {kRock, kRock};
                    // Everything but the collider is given, so the check has to get past sprites
                    // and animator to find the fault.
                    snake->snakeBite = o.AddComponent<Animator>();
                  },
                  "ObstacleRockSnake.collider", "is not set"},
        FaultCase{"BirdWithoutBody", [](SceneObject& o) { o.AddComponent<ObstacleBird>(); },
                  "ObstacleBird.birdSpriteRenderer", "is not set"},
        FaultCase{"GrowingWithOneTexture",
                  [](SceneObject& o) {
                    auto* growing = o.AddComponent<ObstacleGrowing>();
                    // The line is set, so the missing struck texture, entry 1, is what remains to
                    // be reported.
                    growing->line = o.AddComponent<LineRenderer>();
                    growing->mainTexture = {Texture::Solid("vine", Color::White())};
                  },
                  "ObstacleGrowing.mainTexture", "needs at least 2 entries (0 whole, 1 struck), found 1"},
        FaultCase{"FoldedLineWithTooFewPositions",
                  [](SceneObject& o) {
                    auto* line = o.AddComponent<Coin_Folded>();
                    line->CoinsCollection = {Child(o, "A"), Child(o, "B"), Child(o, "C")};
                    // Three coins but only two places: the third coin would have nowhere to go.
                    line->coinPosition = {{0, 0}, {1, 0}};
                  },
                  "Coin_Folded.coinPosition", "has 2 positions for 3 entries of CoinsCollection"},
        FaultCase{"FoldedLineDrawingOnItsOwnObject",
                  [](SceneObject& o) {
                    auto* line = o.AddComponent<Coin_Folded>();
                    // The drawing shares the line's object, so hiding the drawing would hide the
                    // line as well. The lists are both empty and therefore agree.
                    line->trail = o.AddComponent<LineRenderer>();
                  },
                  "Coin_Folded.trail", "must sit on an object of its own: the line hides and shows it"},
        FaultCase{"GrowingLineWithTooFewPositions",
                  [](SceneObject& o) { o.AddComponent<GrowingLine>()->PointsCollection = {Child(o, "A")}; },
                  "GrowingLine.pointPosition", "has 0 positions for 1 entries of PointsCollection"},
        FaultCase{"GrowingLineTracedWithoutDrawing",
                  [](SceneObject& o) { o.AddComponent<GrowingLine>()->isUseTrail = true; },
                  "GrowingLine.trail", "is not set"},
        FaultCase{"ZoneForGrowthWithoutLine",
                  [](SceneObject& o) { o.AddComponent<TriggerForObstacle>()->isForGrow = true; },
                  "TriggerForObstacle.obstacle", "is not set"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ObstacleContent, AWellBuiltPartPasses) {
  Engine engine;
  SceneObject* part = engine.CreateTemplateRoot("Part");
  SceneObject* rockObject = Child(*part, "Rock");
  auto* rock = rockObject->AddComponent<ObstacleRock>();
  rock->spriteRenderer = rockObject->AddComponent<SpriteRenderer>();
  rock->sprites = {kRock, MakeSprite("rock_cracked")};
  SceneObject* lineObject = Child(*part, "Line");
  auto* line = lineObject->AddComponent<GrowingLine>();
  line->PointsCollection = {Child(*lineObject, "A")};
  // One position more than there are points is accepted; only too few are a fault.
  line->pointPosition = {{0, 0}, {1, 1}};
  // A zone that is not meant for growth needs no obstacle, so the bare component passes.
  Child(*part, "Zone")->AddComponent<TriggerForObstacle>();
  EXPECT_NO_THROW(CheckObstacleContent(*part));
}

// A folded coin line authored as content: the field names are the ones templates use.
constexpr const char* kFoldedLine = R"({"name": "CoinLine", "layer": 13, "components": [
    {"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [4, 1]}},
    {"type": "Coin_Folded", "fields": {
      "CoinsCollection": ["CoinLine/A", "CoinLine/B", "CoinLine/C"],
      "coinPosition": POSITIONS,
      "trail": "CoinLine/Trail", "trailPointsCount": 3, "isUseTrail": true, "coinsDelay": 0.2}}],
  "children": [
    {"name": "A", "layer": 8, "active": false, "components": [{"type": "Coin"}]},
    {"name": "B", "layer": 8, "active": false, "components": [{"type": "Coin"}]},
    {"name": "C", "layer": 8, "active": false, "components": [{"type": "Coin", "fields": {"isPremium": true}}]},
    {"name": "Trail", "active": false, "components": [{"type": "LineRenderer"}]}]})";

std::string FoldedLine(const std::string& positions) {
  std::string text = kFoldedLine;
  // 9 is the length of the marker, which stands where the JSON array belongs. The search is
  // case-sensitive, so "coinPosition" does not match; if the marker were gone, replace would
  // throw.
  text.replace(text.find("POSITIONS"), 9, positions);
  return text;
}

TEST(ObstacleContent, AFoldedLineFromContentUnfoldsAsAuthored) {
  test::TempContent content;
  // The template has to be written before LoadTemplate asks for it by name.
  content.Template("CoinLine", FoldedLine("[[-1, 0], [0, 0], [1, 0]]"));
  Engine engine;
  SceneObject& original = LoadTemplate("CoinLine");
  ASSERT_NO_THROW(CheckObstacleContent(original));
  SceneObject* copy = Instantiate(original);
  auto* line = copy->GetComponent<Coin_Folded>();
  ASSERT_NE(line, nullptr);
  // The template text does not mention the collider field; the copy finds the one on its own
  // object.
  EXPECT_EQ(line->collider.get(), copy->GetComponent<BoxCollider2D>());
  line->Impacted();
  // The coins are due at 0, 0.2 and 0.4 s, so this stops on the frame of the third. The 0.2 comes
  // from coinsDelay in the template.
  engine.StepFrames(40, 0.01f);  // 0.4 s: all three at 0.2 s apart
  for (const auto& coin : line->CoinsCollection) {
    ASSERT_TRUE(coin);
    // The references must lead to the copy's own children, not to those of the template it was
    // made from.
    EXPECT_TRUE(coin->transform().IsChildOf(copy->transform()));
    EXPECT_TRUE(coin->activeSelf()) << coin->name();
  }
  EXPECT_TRUE(line->CoinsCollection[2]->GetComponent<Coin>()->isPremium);
  // Index 2 is the last of three trail points, so a finished drawing has it on the last coin's
  // place.
  EXPECT_EQ(line->trail->GetPosition(2), Vec3(1.0f, 0.0f, 0.0f));
}

TEST(ObstacleContent, AFoldedLineFromContentWithTooFewPositionsIsAFault) {
  test::TempContent content;
  content.Template("CoinLine", FoldedLine("[[-1, 0]]"));
  Engine engine;
  try {
    CheckObstacleContent(LoadTemplate("CoinLine"));
    ADD_FAILURE() << "no fault found";
  } catch (const ContentError& e) {
    // The component sits on the template's root, so the path is just the root's name.
    EXPECT_EQ(e.objectPath(), "CoinLine");
    EXPECT_EQ(e.field(), "Coin_Folded.coinPosition");
  }
}

}  // namespace
