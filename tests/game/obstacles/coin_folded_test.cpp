/*
 * Checks a line of coins that opens when touched: Impacted switches the trigger off, plays the
 * sound, and starts both the reveal of the coins and the drawing of the trail. The fixture
 * configures one original, and the tests work on copies got from Take; PoolAgain sends a copy
 * through reuse, which folds an opened line back. Coins and drawing advance at different paces
 * from the same call, so the tests step short frames and compare the results with the time of
 * contact.
 */
#include "game/obstacles/coin_folded.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "game/obstacles/coin.h"
#include "game/obstacles/collision_layers.h"
#include "obstacle_fixture.h"

using namespace engine;

namespace {

constexpr int kCoins = 5;
// Twenty of these frames make the 0.1 s between coins, so each coin is due on a frame boundary and
// a tolerance of 1e-4 is enough.
constexpr float kFrame = 0.005f;

class CoinFoldedTest : public obstacles_test::PooledObstacleTest {
 protected:
  CoinFoldedTest() {
    original->SetLayer(COINFOLDED);
    original->AddComponent<BoxCollider2D>()->isTrigger = true;
    original->AddComponent<AudioSource>();
    auto* line = original->AddComponent<Coin_Folded>();
    line->impactedSound = obstacles_test::MakeSound("chime");
    for (int i = 0; i < kCoins; ++i) {
      SceneObject* coin = AddChild(*original, "Coin" + std::to_string(i));
      coin->SetLayer(COIN);
      coin->AddComponent<Coin>();
      coin->SetActive(false);
      line->CoinsCollection.push_back(coin);
      // Gives (0, 0), (1, 0.5) up to (4, 2), all exact in binary floating point, which lets the
      // tests compare positions with EXPECT_EQ.
      line->coinPosition.push_back({static_cast<float>(i), 0.5f * static_cast<float>(i)});
    }
    SceneObject* trail = AddChild(*original, "Trail");
    trail->SetActive(false);
    line->trail = trail->AddComponent<LineRenderer>();
    // Points are kept in the line's own space, so they can be compared with coinPosition wherever
    // the copy is placed.
    line->trail->useWorldSpace = false;
    // Two points more than there are coins, to exercise the spare ones: points 5 and 6 have no
    // coin of their own.
    line->trailPointsCount = kCoins + 2;
    line->isUseTrail = true;
  }

  static Coin_Folded& Line(SceneObject* copy) { return *copy->GetComponent<Coin_Folded>(); }

  static int ShownCoins(const Coin_Folded& line) {
    int shown = 0;
    // Reads each coin's own flag, so the count does not depend on whether the line's object is
    // active.
    for (const auto& coin : line.CoinsCollection) shown += coin->activeSelf() ? 1 : 0;
    return shown;
  }

  // Game time after `from` at which each coin first showed, over `frames` frames; `during` is
  // called before each frame.
  std::array<double, kCoins> WatchCoins(const Coin_Folded& line, double from, int frames,
                                        const std::function<void(int)>& during = {}) {
    std::array<double, kCoins> shownAt{};
    // -1 marks a coin not seen yet; one that never shows keeps it and fails the later time check.
    shownAt.fill(-1.0);
    // Looks frames + 1 times but steps only frames times: once before the first step and once
    // after the last.
    for (int frame = 0; frame <= frames; ++frame) {
      for (size_t i = 0; i < shownAt.size(); ++i)
        if (shownAt[i] < 0.0 && line.CoinsCollection[i]->activeSelf())
          shownAt[i] = Time::TimeSinceStart() - from;
      if (during) during(frame);
      if (frame < frames) engine.Step(kFrame);
    }
    return shownAt;
  }
};

TEST_F(CoinFoldedTest, UnfoldsItsCoinsATenthOfASecondApartWithTheImpactSound) {
  SceneObject* copy = Take();
  Coin_Folded& line = Line(copy);
  engine.Step(kFrame);
  ASSERT_EQ(ShownCoins(line), 0);
  ASSERT_EQ(line.collider.get(), copy->GetComponent<BoxCollider2D>()) << "found on creation";
  const double contact = Time::TimeSinceStart();
  line.Impacted();
  EXPECT_FALSE(line.collider->enabled()) << "the line opens once per placement";
  auto* source = copy->GetComponent<AudioSource>();
  EXPECT_EQ(source->clip, line.impactedSound);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(line.length, kCoins);

  // 120 frames last 0.6 s, while the fifth coin is due at 0.4 s; the first is already out when the
  // watch begins.
  const auto shownAt = WatchCoins(line, contact, 120);
  for (int i = 0; i < kCoins; ++i)
    EXPECT_NEAR(shownAt[static_cast<size_t>(i)], 0.1 * i, 1e-4) << "coin " << i;
}

TEST_F(CoinFoldedTest, TheDrawingOutrunsTheCoinsAndItsSparePointsRestOnTheLastCoin) {
  SceneObject* copy = Take();
  Coin_Folded& line = Line(copy);
  line.Impacted();
  LineRenderer& trail = *line.trail;
  EXPECT_TRUE(trail.sceneObject().activeSelf());
  ASSERT_EQ(trail.positionCount(), kCoins + 2);
  engine.StepFrames(3, kFrame);  // 0.015 s: the second drawing step
  EXPECT_EQ(trail.GetPosition(0), Vec3(0.0f));
  // Points the drawing has not reached yet travel with its front, here the place of coin 1.
  EXPECT_EQ(trail.GetPosition(kCoins + 1), Vec3(1.0f, 0.5f, 0.0f));
  EXPECT_EQ(ShownCoins(line), 1);

  engine.StepFrames(20, kFrame);  // 0.115 s: the drawing is done, two coins are out
  EXPECT_EQ(ShownCoins(line), 2);
  for (int i = 0; i < kCoins + 2; ++i) {
    // The index stops at the last coin, so points 4, 5 and 6 are all expected at (4, 2).
    const Vec2 p = line.coinPosition[static_cast<size_t>(std::min(i, kCoins - 1))];
    EXPECT_EQ(trail.GetPosition(i), Vec3(p.x, p.y, 0.0f)) << "point " << i;
  }
}

TEST_F(CoinFoldedTest, WithoutTheTrailInUseTheDrawingIsNeverShown) {
  // Set on the original before Take, so that the copy is made with the trail already off.
  original->GetComponent<Coin_Folded>()->isUseTrail = false;
  SceneObject* copy = Take();
  Coin_Folded& line = Line(copy);
  line.Impacted();
  engine.StepFrames(120, kFrame);
  EXPECT_EQ(ShownCoins(line), kCoins);
  EXPECT_FALSE(line.trail->sceneObject().activeSelf());
}

TEST_F(CoinFoldedTest, TouchedAgainWhileOpenItKeepsItsPaceAndItsSound) {
  SceneObject* copy = Take();
  Coin_Folded& line = Line(copy);
  auto* source = copy->GetComponent<AudioSource>();
  const double contact = Time::TimeSinceStart();
  line.Impacted();
  line.Impacted();  // a second limb in the same physics step
  const auto shownAt = WatchCoins(line, contact, 120, [&](int frame) {
    // Frame 30 is 0.15 s after contact, between the coins due at 0.1 s and 0.2 s, so a restarted
    // reveal would miss the expected times.
    if (frame != 30) return;
    const float soundTime = source->time();
    // The sound must have moved past 0 first, otherwise a restart would look the same as no
    // restart.
    ASSERT_GT(soundTime, 0.0f);
    line.Impacted();  // and a later touch
    EXPECT_EQ(source->time(), soundTime) << "the sound is not restarted";
  });
  for (int i = 0; i < kCoins; ++i)
    EXPECT_NEAR(shownAt[static_cast<size_t>(i)], 0.1 * i, 1e-4) << "coin " << i;
}

TEST_F(CoinFoldedTest, PooledAgainItFoldsBackWithEveryCoinHiddenInPlaceAndOpensAgain) {
  SceneObject* copy = Take();
  Coin_Folded& line = Line(copy);
  line.Impacted();
  engine.StepFrames(120, kFrame);
  ASSERT_EQ(ShownCoins(line), kCoins);
  line.CoinsCollection[1]->SetActive(false);                              // collected
  // Moves the coin in world space; folding back must still restore its local place, (3, 1.5).
  line.CoinsCollection[3]->transform().SetPosition({7.0f, -2.0f, 0.0f});  // pulled by the magnet

  PoolAgain(copy);
  EXPECT_TRUE(line.collider->enabled());
  EXPECT_FALSE(line.trail->sceneObject().activeSelf());
  EXPECT_EQ(ShownCoins(line), 0);
  for (int i = 0; i < kCoins; ++i) {
    const Vec2 p = line.coinPosition[static_cast<size_t>(i)];
    EXPECT_EQ(line.CoinsCollection[static_cast<size_t>(i)]->transform().localPosition(), Vec3(p.x, p.y, 0.0f))
        << i;
  }
  EXPECT_EQ(line.length, kCoins) << "the length is kept after folding back";

  line.Impacted();
  // The first coin appears inside the Impacted call itself, before any frame is stepped.
  EXPECT_EQ(ShownCoins(line), 1);
  EXPECT_FALSE(line.collider->enabled());
}

TEST_F(CoinFoldedTest, ALineNeverOpenedTouchesNoCoinWhenPooledAgain) {
  SceneObject* copy = Take();
  Coin_Folded& line = Line(copy);
  // Away from its authored (0, 0), so a fold that reset the coins regardless would be noticed. The
  // length stays 0 until the line is first opened.
  line.CoinsCollection[0]->transform().SetLocalPosition({3.0f, 3.0f, 0.0f});
  PoolAgain(copy);
  EXPECT_EQ(line.length, 0);
  EXPECT_EQ(line.CoinsCollection[0]->transform().localPosition(), Vec3(3.0f, 3.0f, 0.0f));
}

}  // namespace
