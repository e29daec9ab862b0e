#include "engine/files/file_write_queue.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>

#include "engine/core/log.h"
#include "engine/files/atomic_file_writer.h"
#include "engine/files/background_file_write_queue.h"
#include "engine/files/file_io.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

// Holds the writer thread at one step of a write until the test opens it.
class StepGate {
 public:
  explicit StepGate(FileWriteStep held) : m_held(held) {}

  void Install() {
    AtomicFileWriter::SetStepHook([this](FileWriteStep step) {
      std::unique_lock lock(m_mutex);
      if (step == FileWriteStep::CreateTemporary) ++m_writes;
      if (step != m_held || m_open) return;
      m_reached = true;
      m_changed.notify_all();
      m_changed.wait(lock, [this] { return m_open; });
    });
  }
  void WaitUntilHeld() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_reached; });
  }
  void Open() {
    std::lock_guard lock(m_mutex);
    m_open = true;
    m_changed.notify_all();
  }
  int writes() {
    std::lock_guard lock(m_mutex);
    return m_writes;
  }

 private:
  FileWriteStep m_held;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_reached = false;
  bool m_open = false;
  int m_writes = 0;
};

class FileWriteQueueTest : public ::testing::Test {
 protected:
  void TearDown() override { AtomicFileWriter::SetStepHook({}); }

  std::string Read() const {
    const std::vector<uint8_t> bytes = ReadFileBytes(path, 1u << 20);
    return std::string(bytes.begin(), bytes.end());
  }
  static std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
  void Hand(FileWriteQueue& queue, std::string_view text) {
    std::vector<uint8_t> bytes = Bytes(text);
    queue.Write(path, bytes);
    EXPECT_TRUE(bytes.empty());
  }
  int TemporaryFiles() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
      if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++count;
    return count;
  }

  test::TempFolder temp{"write-queue"};
  std::string path = temp.string() + "/progress.sav";
};

TEST_F(FileWriteQueueTest, WhatWasHandedOverIsOnDiskOnceTheQueueIsFinishedOrDropped) {
  const std::function<std::unique_ptr<FileWriteQueue>()> makers[] = {
      [] { return std::make_unique<SynchronousFileWriteQueue>(); },
      [] { return std::make_unique<BackgroundFileWriteQueue>(); }};
  for (const auto& make : makers) {
    std::unique_ptr<FileWriteQueue> queue = make();
    Hand(*queue, "first");
    queue->Finish();
    EXPECT_EQ(Read(), "first");
    Hand(*queue, "second");
    queue.reset();
    EXPECT_EQ(Read(), "second");
  }
}

TEST_F(FileWriteQueueTest, TheFileIsTheOldOneUntilTheNewOneIsWholeAndSynced) {
  for (const FileWriteStep held : {FileWriteStep::Write, FileWriteStep::Sync, FileWriteStep::Rename}) {
    SCOPED_TRACE(ToString(held));
    WriteFileAtomically(path, Bytes("old progress"));
    StepGate gate(held);
    gate.Install();
    BackgroundFileWriteQueue queue;
    Hand(queue, "new progress, longer than the old");
    gate.WaitUntilHeld();
    EXPECT_EQ(Read(), "old progress");
    gate.Open();
    queue.Finish();
    EXPECT_EQ(Read(), "new progress, longer than the old");
    EXPECT_EQ(TemporaryFiles(), 0);
    AtomicFileWriter::SetStepHook({});
  }
}

TEST_F(FileWriteQueueTest, ANewerSaveReplacesTheOneStillWaiting) {
  StepGate gate(FileWriteStep::Write);
  gate.Install();
  BackgroundFileWriteQueue queue;
  Hand(queue, "first");
  gate.WaitUntilHeld();
  Hand(queue, "second");
  Hand(queue, "third");
  gate.Open();
  queue.Finish();
  EXPECT_EQ(Read(), "third");
  EXPECT_EQ(gate.writes(), 2);  // "second" was never written
}

TEST_F(FileWriteQueueTest, AReaderOfThePathWaitsForItsWrites) {
  StepGate gate(FileWriteStep::Write);
  gate.Install();
  BackgroundFileWriteQueue queue;
  Hand(queue, "newest");
  gate.WaitUntilHeld();
  std::thread opener([&gate] { gate.Open(); });
  queue.FinishPath(path);
  EXPECT_EQ(Read(), "newest");
  opener.join();
}

TEST_F(FileWriteQueueTest, AFailedWriteIsKeptForTheOwnerAndLoggedWhenNobodyTookIt) {
  AtomicFileWriter::SetStepHook([](FileWriteStep step) {
    if (step == FileWriteStep::Sync) throw FileError("No space left on device");
  });
  for (const bool taken : {true, false}) {
    SCOPED_TRACE(taken ? "taken by the owner" : "left for the finish");
    BackgroundFileWriteQueue queue;
    LogCapture log;
    Hand(queue, "lost");
    queue.FinishPath(path);
    FileWriteOutcome outcome;
    if (taken) {
      ASSERT_TRUE(queue.TakeOutcome(path, outcome));
      EXPECT_EQ(outcome.error, "No space left on device");
      EXPECT_FALSE(queue.TakeOutcome(path, outcome));
    }
    queue.Finish();
    if (taken)
      EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
    else
      EXPECT_EQ(log.Messages(LogLevel::Error),
                std::vector<std::string>{"Could not write " + path + ": No space left on device"});
    // Told once: an owner that takes it after the finish knows it was logged already.
    FileWriteOutcome late;
    ASSERT_TRUE(queue.TakeOutcome(path, late));
    EXPECT_EQ(late.logged, !taken);
    EXPECT_FALSE(FileExists(path));
  }
}

}  // namespace
}  // namespace engine
