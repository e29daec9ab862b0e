// The player's progress saved through the background write queue, as the programs save it.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/files/background_file_write_queue.h"
#include "save_folder_fixture.h"

namespace {

using engine::FileWriteStep;

class BackgroundSaveTest : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    engine::UseFileWriteQueue(std::make_unique<engine::BackgroundFileWriteQueue>());
  }
  void TearDown() override {
    engine::UseFileWriteQueue(std::make_unique<engine::SynchronousFileWriteQueue>());
    SaveFolderTest::TearDown();
  }

  PlayerDataDive& Restart() {
    PlayerDataDive::DestroyInstance();
    PlayerDataDive::Create();
    return *PlayerDataDive::Instance();
  }
  PlayerDataDive& SaveCoins(int coins) {
    PlayerDataDive& data = *PlayerDataDive::Instance();
    data.SetCoins(SecureIntValue(coins));
    EXPECT_TRUE(data.Save());
    return data;
  }
};

TEST_F(BackgroundSaveTest, AQuitWritesTheSaveStillWaiting) {
  PlayerDataDive::Create();
  SaveCoins(100);
  engine::Engine engine;
  engine.SendApplicationQuit();
  // Read straight from the disk, as the next start of the program would.
  engine::UseFileWriteQueue(std::make_unique<engine::SynchronousFileWriteQueue>());
  EXPECT_EQ(Restart().coins().GetValue(), 100);
}

TEST_F(BackgroundSaveTest, ALoadSeesTheNewestSaveEvenBeforeItIsOnDisk) {
  PlayerDataDive::Create();
  SaveCoins(100);
  engine::FileWrites().Finish();
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
  engine::AtomicFileWriter::SetStepHook([&](FileWriteStep step) {
    if (step != FileWriteStep::Write) return;
    std::unique_lock lock(mutex);
    opened.wait(lock, [&] { return open; });
  });
  SaveCoins(250);
  // Lets the write go on only after the load below has had every chance to read the old file.
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::lock_guard lock(mutex);
    open = true;
    opened.notify_all();
  });
  EXPECT_EQ(Restart().coins().GetValue(), 250);
  opener.join();
}

TEST_F(BackgroundSaveTest, AFailedBackgroundWriteReachesTheLogAndThePlayer) {
  PlayerDataDive::Create();
  SaveCoins(100);
  engine::FileWrites().Finish();
  engine::AtomicFileWriter::SetStepHook([](FileWriteStep step) {
    if (step == FileWriteStep::Sync) throw engine::FileError("Saving failed at syncing: Input/output error");
  });
  engine::LogCapture log;
  PlayerDataDive& data = *PlayerDataDive::Instance();
  data.SetCoins(SecureIntValue(200));
  // Whether Save already knows depends on how fast the writer's thread is: not asserted.
  data.Save();
  // The write fails on the writer's thread, some frames after the save was handed over.
  engine::FileWrites().FinishPath(SavePath());
  EXPECT_EQ(data.saveFailure(), "Input/output error");
  EXPECT_FALSE(data.progressSaved());
  EXPECT_EQ(log.Messages(engine::LogLevel::Error),
            std::vector<std::string>{"Could not save the progress to " + SavePath() +
                                     ": Saving failed at syncing: Input/output error"});
  // The failure is told once, and the next save that is written clears it.
  engine::AtomicFileWriter::SetStepHook({});
  SaveCoins(300);
  engine::FileWrites().Finish();
  EXPECT_TRUE(data.progressSaved());
  EXPECT_EQ(log.Messages(engine::LogLevel::Error).size(), 1u);
  EXPECT_EQ(Restart().coins().GetValue(), 300);
}

}  // namespace
