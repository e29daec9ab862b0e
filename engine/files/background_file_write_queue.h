#pragma once
// A file write queue with one writer thread: Write only swaps the bytes into the path's slot
// and wakes the thread, which writes and syncs them while the frames go on. A crash loses at
// most what is still waiting; the file on disk is always a whole old or a whole new one.

#include <condition_variable>
#include <thread>

#include "engine/files/file_write_queue.h"

namespace engine {

class BackgroundFileWriteQueue final : public FileWriteQueue {
 public:
  BackgroundFileWriteQueue();
  // Writes what is waiting, then stops the thread.
  ~BackgroundFileWriteQueue() override;

  void Write(const std::string& path, std::vector<uint8_t>& bytes) override;
  void FinishPath(const std::string& path) override;

 private:
  void FinishAll() override;
  void Run();
  Slot* NextWaiting();

  std::condition_variable m_wake;      // something waits to be written, or the thread must stop
  std::condition_variable m_finished;  // a write finished
  std::vector<uint8_t> m_writing;      // the bytes the thread writes now
  bool m_stopping = false;
  std::thread m_thread;
};

}  // namespace engine
