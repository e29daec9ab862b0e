/*
 * Checks which source decides the data folder: a path set by the program wins over
 * NIMBORA_DATA_DIR, which wins over XDG_DATA_HOME with "nimbora" appended.
 */
#include "engine/app/application.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

TEST(Application, DataFolderFollowsOptionThenEnvironmentThenXdg) {
  Application::SetPersistentDataPath("");
  setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  unsetenv("NIMBORA_DATA_DIR");
  EXPECT_EQ(Application::PersistentDataPath(), "/tmp/xdg/nimbora");
  setenv("NIMBORA_DATA_DIR", "/tmp/env-data", 1);
  EXPECT_EQ(Application::PersistentDataPath(), "/tmp/env-data");
  Application::SetPersistentDataPath("/tmp/option-data");
  EXPECT_EQ(Application::PersistentDataPath(), "/tmp/option-data");
  // An empty path withdraws the option, leaving later tests in this process unaffected.
  Application::SetPersistentDataPath("");
  unsetenv("NIMBORA_DATA_DIR");
  unsetenv("XDG_DATA_HOME");
}
