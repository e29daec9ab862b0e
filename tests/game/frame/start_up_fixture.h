#pragma once
// A started player data in a fresh save folder (a new save: first-time level 0), a content
// folder of the test's own and a fresh engine, counting the saves made once set up.

#include <gtest/gtest.h>

#include <string>

#include "engine/content/scene_manager.h"
#include "engine/core/engine.h"
#include "engine/files/atomic_file_writer.h"
#include "game/data/player_data_dive.h"
#include "game/data/save_folder_fixture.h"
#include "support/temp_content.h"

class StartUpTest : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    PlayerDataDive::Create();
    ASSERT_TRUE(Data().Save());
    engine::AtomicFileWriter::SetStepHook([this](engine::FileWriteStep step) {
      if (step == engine::FileWriteStep::Rename) ++saves;
    });
  }

  PlayerDataDive& Data() { return *PlayerDataDive::Instance(); }
  // Sets the first-time level and saves it, leaving the save count at 0.
  void StoreFtueLevel(int level) {
    Data().SetFtueLevel(level);
    ASSERT_TRUE(Data().Save());
    saves = 0;
  }
  // The first-time level the save file holds.
  int SavedFtueLevel() {
    PlayerDataDive::DestroyInstance();
    PlayerDataDive::Create();
    return Data().ftueLevel();
  }
  engine::Scene* ActiveScene() { return engine::SceneManager::Get().GetActiveScene(); }
  std::string ActiveSceneName() { return ActiveScene() ? ActiveScene()->name() : "none"; }

  test::TempContent content;
  engine::Engine engine;
  int saves = 0;
};
