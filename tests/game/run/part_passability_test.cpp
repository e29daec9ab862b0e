// The rule that a level part leaves the character a way through: a gap at every height, each
// within steering reach of the gaps above it.

#include <gtest/gtest.h>

#include "engine/content/template_library.h"
#include "engine/core/engine.h"
#include "game/run/content_check.h"
#include "game/run/theme_check.h"
#include "support/temp_content.h"

namespace {

// A box hazard 2 wide and 2 tall, as the rock of the test theme.
HazardBox Rock(float x, float y) {
  return {x - 1.0f, y - 1.0f, x + 1.0f, y + 1.0f, 0};
}

// Rocks 2 wide across the whole shaft at height y, leaving [gapLo, gapHi] open.
void Wall(std::vector<HazardBox>& hazards, float y, float gapLo, float gapHi) {
  for (float x = gapLo - 1.0f; x > -15.0f; x -= 2.0f) hazards.push_back(Rock(x, y));
  for (float x = gapHi + 1.0f; x < 15.0f; x += 2.0f) hazards.push_back(Rock(x, y));
}

StLevelPartCollection PartOfLength(int length) {
  StLevelPartCollection part;
  part.partLength = length;
  return part;
}

}  // namespace

TEST(PartPassabilityTest, GapsAreMeasuredAgainstTheCharactersWidth) {
  const StLevelPartCollection part = PartOfLength(30);
  const struct {
    float gapWidth;
    bool passes;
  } cases[] = {{2.4f, false}, {2.6f, true}, {6.0f, true}};
  for (const auto& c : cases) {
    std::vector<HazardBox> hazards;
    Wall(hazards, -15.0f, -c.gapWidth / 2, c.gapWidth / 2);
    const std::string fault = PassabilityFault(part, hazards);
    EXPECT_EQ(fault.empty(), c.passes) << "gap " << c.gapWidth << ": " << fault;
    if (!c.passes) {
      EXPECT_EQ(fault.rfind("no gap as wide as the character (2.5) at y = -", 0), 0u) << fault;
    }
  }
}

TEST(PartPassabilityTest, TheFaultNamesTheObjectsInTheWay) {
  const std::vector<HazardBox> hazards{
      {-15.0f, -11.0f, 0.5f, -9.0f, 2}, {-0.5f, -11.0f, 15.0f, -9.0f, 5}, {-3.0f, -20.0f, 3.0f, -19.0f, 7}};
  EXPECT_EQ(PassabilityFault(PartOfLength(30), hazards),
            "no gap as wide as the character (2.5) at y = -7.8 (blocked by listOfLevelParts[2], [5])");
}

TEST(PartPassabilityTest, AGapOutOfSteeringReachOfTheGapAboveIsRefused) {
  // From a gap on the far left to one on the far right: 16 units sideways at 1.2 units per
  // unit of height need about 13 units between the walls (plus the walls' own height).
  const StLevelPartCollection part = PartOfLength(40);
  const struct {
    float secondWall;
    bool passes;
  } cases[] = {{-14.0f, false}, {-22.0f, false}, {-28.0f, true}};
  for (const auto& c : cases) {
    std::vector<HazardBox> hazards;
    Wall(hazards, -5.0f, -11.0f, -7.0f);
    Wall(hazards, c.secondWall, 7.0f, 11.0f);
    const std::string fault = PassabilityFault(part, hazards);
    EXPECT_EQ(fault.empty(), c.passes) << "second wall at " << c.secondWall << ": " << fault;
    if (!c.passes && c.secondWall < -20.0f) {
      EXPECT_NE(fault.find("cannot be reached from the gaps above it"), std::string::npos) << fault;
    }
  }
}

TEST(PartPassabilityTest, APartMustBePassableAfterThePartBefore) {
  // The part before leaves the character on the far left; a gap on the far right right below
  // the seam cannot be reached in time, the same gap further down can.
  std::vector<HazardBox> before;
  Wall(before, -26.0f, -11.0f, -7.0f);
  const struct {
    float wall;
    bool passes;
  } cases[] = {{-4.0f, false}, {-20.0f, true}};
  for (const auto& c : cases) {
    std::vector<HazardBox> after;
    Wall(after, c.wall, 7.0f, 11.0f);
    ASSERT_EQ(PassabilityFault(PartOfLength(30), after), "") << "alone, either part can be passed";
    const std::string fault = SeamFault(PartOfLength(30), before, PartOfLength(30), after);
    EXPECT_EQ(fault.empty(), c.passes) << "wall at " << c.wall << ": " << fault;
    if (!c.passes) {
      EXPECT_NE(fault.find("cannot be reached from the gaps above it"), std::string::npos) << fault;
    }
  }
}

TEST(PartPassabilityTest, ASlowerPlayerNeedsMoreRoom) {
  const StLevelPartCollection part = PartOfLength(40);
  std::vector<HazardBox> hazards;
  Wall(hazards, -5.0f, -11.0f, -7.0f);
  Wall(hazards, -28.0f, 7.0f, 11.0f);
  EXPECT_EQ(PassabilityFault(part, hazards), "");
  PassabilityRule slow;
  slow.steerSpeed = 6.0f;
  EXPECT_NE(PassabilityFault(part, hazards, slow), "");
}

TEST(PartPassabilityTest, HazardsComeFromObstacleAndEnemyCollidersTurnedByThePlacement) {
  test::TempContent content;
  content.Template("Slab", R"({"name": "Slab", "layer": 9, "components": [
      {"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [6, 1]}}],
    "children": [{"name": "Fangs", "layer": 15, "active": false, "position": [0, 2], "components": [
      {"type": "CircleCollider2D", "fields": {"isTrigger": true, "radius": 0.5}}]}]})");
  content.Template("Halo", R"({"name": "Halo", "layer": 8, "components": [
      {"type": "CircleCollider2D", "fields": {"isTrigger": true, "radius": 3}}]})");
  engine::Engine engine;
  std::vector<PooledObjects> templates(2);
  templates[0].LevelPartObject = &engine::LoadTemplate("Slab");
  templates[1].LevelPartObject = &engine::LoadTemplate("Halo");
  StLevelPartCollection part = PartOfLength(20);
  part.listOfLevelParts.resize(2);
  part.listOfLevelParts[0].instanceName = "Slab";
  part.listOfLevelParts[0].position = {4, -10};
  part.listOfLevelParts[0].rotation = 90;
  part.listOfLevelParts[1].instanceName = "Halo";
  const std::vector<HazardBox> hazards = PartHazards(part, templates);
  ASSERT_EQ(hazards.size(), 2u);  // the hidden fangs count, the halo's layer is no hazard
  EXPECT_NEAR(hazards[0].minX, 3.5f, 1e-4f);
  EXPECT_NEAR(hazards[0].maxX, 4.5f, 1e-4f);
  EXPECT_NEAR(hazards[0].minY, -13.0f, 1e-4f);
  EXPECT_NEAR(hazards[0].maxY, -7.0f, 1e-4f);
  // The fangs sit 2 above the slab, turned a quarter to the left of it.
  EXPECT_NEAR(hazards[1].minX, 1.5f, 1e-4f);
  EXPECT_NEAR(hazards[1].maxY, -9.5f, 1e-4f);
}

TEST(ShippedContentTest, EveryShippedThemeKeepsEveryRule) {
  engine::Engine engine;
  const RunContentReport report = CheckRunContent(NIMBORA_CONTENT_DIR);
  EXPECT_GE(report.themes, 2);
  EXPECT_GE(report.parts, 72);
  for (const ContentFault& fault : report.faults) ADD_FAILURE() << fault.Text();
}
