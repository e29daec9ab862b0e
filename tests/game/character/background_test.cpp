/*
 * Steps a scrolling backdrop through frames of a fixed length and compares its position with the
 * start plus speed times game time, wrapped at the tile's length. MakeBackdrop needs a live engine
 * and sets the fields before the first step, so the whole scroll uses them.
 */
#include "game/character/background.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.25f;  // exact in binary, so the tile's period falls on a frame

// The position is set before the component is added, so the backdrop finds its start already in
// place.
Background* MakeBackdrop(bool up, float scrollSpeed, float tileSizeZ) {
  SceneObject* object = SceneObject::Create("Backdrop");
  object->transform().SetPosition(Vec3(3.0f, 5.0f, 2.0f));
  auto* backdrop = object->AddComponent<Background>();
  backdrop->up = up;
  backdrop->scrollSpeed = scrollSpeed;
  backdrop->tileSizeZ = tileSizeZ;
  return backdrop;
}

}  // namespace

TEST(Background, ScrollsByGameTimeAndJumpsBackEveryTile) {
  struct Case {
    bool up;
    Vec3 direction;
  };
  for (const Case& c : {Case{true, {0.0f, 1.0f, 0.0f}}, Case{false, {-1.0f, 0.0f, 0.0f}}}) {
    SCOPED_TRACE(c.up ? "up" : "left");
    Engine engine;
    Background* backdrop = MakeBackdrop(c.up, 2.0f, 4.0f);  // a tile every 2 s
    const Vec3 start(3.0f, 5.0f, 2.0f);
    // Seconds of game time and the offset reached then: 2 units a second, wrapped at 4.
    const std::map<int, float> offsetAtFrame = {{2, 1.0f}, {7, 3.5f},  {8, 0.0f},
                                                {9, 0.5f}, {15, 3.5f}, {16, 0.0f}};
    for (int frame = 1; frame <= 16; ++frame) {
      engine.Step(kFrame);
      if (auto it = offsetAtFrame.find(frame); it != offsetAtFrame.end()) {
        // Exact comparison works because these times and offsets are all exact in binary.
        EXPECT_EQ(backdrop->transform().position(), start + it->second * c.direction)
            << frame * kFrame << " s";
      }
    }
    EXPECT_EQ(backdrop->startPosition, start);
  }
}

TEST(Background, FollowsScaledTimeNotTheRunsSpeed) {
  Engine engine;
  Background* backdrop = MakeBackdrop(true, 1.0f, 100.0f);
  engine.Step(kFrame);
  Time::SetTimeScale(0.5f);
  engine.StepFrames(2, kFrame);
  // One full frame adds 0.25 and two frames at half speed add 0.125 each. The tile of 100 keeps
  // wrapping out of the sum.
  EXPECT_EQ(backdrop->transform().position().y, 5.0f + 0.25f + 0.25f);
}

TEST(Background, ATileOfNoLengthIsReportedAndTheBackdropStaysPut) {
  Engine engine;
  LogCapture log;
  Background* backdrop = MakeBackdrop(true, 2.0f, 0.0f);
  engine.StepFrames(3, kFrame);
  EXPECT_EQ(backdrop->transform().position(), Vec3(3.0f, 5.0f, 2.0f));
  // Three frames give one message, so the report is not repeated each frame.
  EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}
