// A pool that runs dry grows, and says which template ran dry so that its amount can be raised.

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/frame/pooler.h"

TEST(PoolerGrowthTest, ADryPoolGrowsAndNamesItsTemplate) {
  engine::Engine engine;
  engine::SceneObject* rock = engine.CreateTemplateRoot("Rock");
  Pooler pool(rock, 1);
  engine::LogCapture log;
  engine::SceneObject* first = pool.Get();
  EXPECT_TRUE(log.lines().empty());  // taken from the copies made in advance
  engine::SceneObject* second = pool.Get();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
            std::vector<std::string>{"The pool of 'Rock' ran dry; it grows by one copy"});
  pool.Free(first);
  pool.Free(second);
  log.Clear();
  pool.Get();
  pool.Get();
  EXPECT_TRUE(log.lines().empty());  // grown copies are kept
}
