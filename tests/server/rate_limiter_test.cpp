// The rate limiter: a minute's allowance at once, then as much again spread over the minute, for
// each key apart.

#ifdef NIMBORA_SERVER

#include "app/server/rate_limiter.h"

#include <gtest/gtest.h>

namespace {

using Clock = server::RateLimiter::Clock;
using std::chrono::seconds;

TEST(RateLimiterTest, ABurstOfAMinutesAllowanceThenAnEvenRefillForEachKey) {
  server::RateLimiter limiter(60);
  const Clock::time_point start{};
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(limiter.Allow("a", start)) << i;
  EXPECT_FALSE(limiter.Allow("a", start));
  EXPECT_TRUE(limiter.Allow("b", start)) << "one key held back another";
  EXPECT_FALSE(limiter.Allow("a", start + std::chrono::milliseconds(900)));
  EXPECT_TRUE(limiter.Allow("a", start + seconds(2)));
  EXPECT_TRUE(limiter.Allow("a", start + seconds(2)));
  EXPECT_FALSE(limiter.Allow("a", start + seconds(2)));
  // Quiet for an hour, it has no more than a minute's allowance again.
  int allowed = 0;
  while (limiter.Allow("a", start + seconds(3600))) ++allowed;
  EXPECT_EQ(allowed, 60);
}

TEST(RateLimiterTest, NoLimitAllowsEverything) {
  server::RateLimiter limiter(0);
  for (int i = 0; i < 10000; ++i) ASSERT_TRUE(limiter.Allow("a", Clock::time_point{}));
}

}  // namespace

#endif
