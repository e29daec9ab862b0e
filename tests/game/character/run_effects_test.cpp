// The rules of the run's effects: how thick the speed streaks are, how a hit's flash rises and
// fades with each flashing setting, how large a halo's burst is, and how long the theme card shows.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/character/character_collider.h"
#include "game/character/hit_flash.h"
#include "game/character/speed_streaks.h"
#include "game/states/theme_title_card.h"

namespace {

TEST(SpeedStreaksTest, NoneWhileTheWorldIsStillAndThickerWithSpeed) {
  const struct {
    bool moving;
    float speed;
    float ratio;
    float density;
  } cases[] = {
      {false, 10.0f, 1.0f, 0.0f},                        // stopped at top speed
      {true, 0.0f, 0.0f, 0.0f},                          // moving at no speed
      {true, 5.0f, 0.0f, SpeedStreaks::k_StartDensity},  // the start speed: a few
      {true, 7.5f, 0.5f, SpeedStreaks::k_StartDensity + (1.0f - SpeedStreaks::k_StartDensity) * 0.25f},
      {true, 10.0f, 1.0f, 1.0f},  // top speed: all of them
      {true, 12.0f, 1.4f, 1.0f},  // past the top it stays full
      {true, 5.0f, std::numeric_limits<float>::quiet_NaN(), SpeedStreaks::k_StartDensity},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "moving " << c.moving << " speed " << c.speed << " ratio " << c.ratio);
    EXPECT_FLOAT_EQ(SpeedStreaks::Density(c.moving, c.speed, c.ratio), c.density);
  }
  float last = 0.0f;
  for (float ratio = 0.0f; ratio <= 1.0f; ratio += 0.05f) {
    const float d = SpeedStreaks::Density(true, 5.0f + ratio * 5.0f, ratio);
    EXPECT_GE(d, last) << "thinner at a higher speed, ratio " << ratio;
    last = d;
  }
}

TEST(SpeedStreaksTest, TheCountShownFollowsTheDensity) {
  EXPECT_EQ(SpeedStreaks::VisibleCount(0.0f, 24), 0);
  EXPECT_EQ(SpeedStreaks::VisibleCount(0.01f, 24), 1) << "a moving world shows at least one streak";
  EXPECT_EQ(SpeedStreaks::VisibleCount(0.5f, 24), 12);
  EXPECT_EQ(SpeedStreaks::VisibleCount(1.0f, 24), 24);
  EXPECT_EQ(SpeedStreaks::VisibleCount(1.0f, 0), 0);
}

TEST(SpeedStreaksTest, ReducedFlashingKeepsTheStreaksFainter) {
  SpeedStreaks streaks;
  for (float d : {0.1f, 0.5f, 1.0f})
    EXPECT_LT(streaks.Opacity(d, true), streaks.Opacity(d, false)) << "density " << d;
  EXPECT_FLOAT_EQ(streaks.Opacity(1.0f, false), streaks.maxAlpha);
}

TEST(HitFlashTest, TheFullFlashIsAtItsPeakAtOnceAndFadesOut) {
  HitFlash flash;
  const HitFlash::Look look = flash.LookFor(false);
  EXPECT_FLOAT_EQ(HitFlash::AlphaAt(look, -0.1f), 0.0f);
  EXPECT_FLOAT_EQ(HitFlash::AlphaAt(look, 0.0f), look.peakAlpha);
  EXPECT_FLOAT_EQ(HitFlash::AlphaAt(look, look.fadeSeconds / 2), look.peakAlpha / 2);
  EXPECT_FLOAT_EQ(HitFlash::AlphaAt(look, look.fadeSeconds), 0.0f);
}

TEST(HitFlashTest, TheReducedFlashIsFaintAndHasNoSuddenStart) {
  HitFlash flash;
  const HitFlash::Look full = flash.LookFor(false);
  const HitFlash::Look reduced = flash.LookFor(true);
  EXPECT_LT(reduced.peakAlpha, full.peakAlpha / 3);
  EXPECT_FLOAT_EQ(HitFlash::AlphaAt(reduced, 0.0f), 0.0f) << "it begins without a jump";
  EXPECT_FLOAT_EQ(HitFlash::AlphaAt(reduced, reduced.riseSeconds), reduced.peakAlpha);
  // The steepest change per frame stays small.
  float steepest = 0.0f;
  const float frame = 1.0f / 60.0f;
  for (float t = 0.0f; t < reduced.riseSeconds + reduced.fadeSeconds; t += frame)
    steepest =
        std::max(steepest, std::abs(HitFlash::AlphaAt(reduced, t + frame) - HitFlash::AlphaAt(reduced, t)));
  EXPECT_LT(steepest, 0.02f);
}

TEST(HaloBurstTest, ReducedFlashingHalvesTheBurstButNeverToNothing) {
  const struct {
    int authored;
    bool reduced;
    int size;
  } cases[] = {{10, false, 10}, {10, true, 5}, {1, true, 1}, {3, true, 1}, {0, false, 0}, {0, true, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(CharacterCollider::BurstSize(c.authored, c.reduced), c.size)
        << c.authored << (c.reduced ? " reduced" : " full");
}

TEST(ThemeTitleCardTest, ShowsFullThenFadesToNothing) {
  const struct {
    float t;
    float opacity;
  } cases[] = {{-0.1f, 0.0f}, {0.0f, 1.0f}, {1.79f, 1.0f}, {2.05f, 0.5f}, {2.3f, 0.0f}, {5.0f, 0.0f}};
  for (const auto& c : cases)
    EXPECT_NEAR(ThemeTitleCard::OpacityAt(c.t, 1.8f, 0.5f), c.opacity, 1e-4f) << c.t;
  EXPECT_FLOAT_EQ(ThemeTitleCard::OpacityAt(1.8f, 1.8f, 0.0f), 0.0f)
      << "no fade: gone at the end of the hold";
}

TEST(ThemeTitleCardTest, AThemeWithoutColoursOfItsOwnTakesTheOthers) {
  ThemeTitleCard card;
  card.looks = {{"Frozen Falls", {1, 1, 1, 1}, {0, 0, 0.2f, 1}}};
  card.otherThemes.textColor = {1, 0, 0, 1};
  EXPECT_EQ(card.LookFor("Frozen Falls").textColor.b, 0.2f);
  EXPECT_EQ(card.LookFor("Somewhere Else").textColor.r, 1.0f);
}

}  // namespace
