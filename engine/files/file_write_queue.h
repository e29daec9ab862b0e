#pragma once
// Where finished files go to be written: each is written whole, atomically (AtomicFileWriter),
// by the queue the program chose at start-up. The synchronous queue writes before Write returns
// (a build without threads, most tests); the background one writes on its own thread, so that a
// frame that saves pays only for the handover. Either way a newer file for a path replaces one
// still waiting, a reader of a path first waits for the writes handed over for it, and what went
// wrong is kept for the path's owner to take (and logged at Finish when nobody took it).

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// How the latest finished write of a path went; the sequence grows with every finished write.
struct FileWriteOutcome {
  uint64_t sequence = 0;
  std::string error;    // empty when the file was written
  bool logged = false;  // the queue logged the error itself, as nobody had taken it by Finish
};

// Writes path's whole content at once: temporary file, flush, sync, rename, folder sync.
void WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

class FileWriteQueue {
 public:
  virtual ~FileWriteQueue() = default;

  // Hands over bytes as path's new content. The buffers are swapped, never copied: bytes comes
  // back empty, holding the storage of an earlier save for the caller to reuse.
  virtual void Write(const std::string& path, std::vector<uint8_t>& bytes) = 0;
  // Returns once every write handed over for path has finished.
  virtual void FinishPath(const std::string& path) = 0;
  // Returns once every write handed over has finished, then logs the failures nobody took.
  void Finish();

  // Copies path's latest outcome into outcome when it is newer than outcome.sequence, and says
  // whether it did. Allocates nothing when nothing changed.
  bool TakeOutcome(const std::string& path, FileWriteOutcome& outcome);

 protected:
  struct Slot {
    std::string path;
    std::vector<uint8_t> waiting;
    bool hasWaiting = false;
    bool writing = false;
    FileWriteOutcome outcome;
    bool taken = true;  // whether the owner has seen the latest outcome
  };

  // The slot of path, made on its first write. The caller holds m_mutex.
  Slot& SlotOf(const std::string& path);
  Slot* FindSlot(const std::string& path);
  // Records how the write of slot went. The caller holds m_mutex.
  static void Record(Slot& slot, std::string error);
  virtual void FinishAll() = 0;

  std::mutex m_mutex;
  std::vector<std::unique_ptr<Slot>> m_slots;
};

// Writes in the caller's thread before Write returns.
class SynchronousFileWriteQueue final : public FileWriteQueue {
 public:
  void Write(const std::string& path, std::vector<uint8_t>& bytes) override;
  void FinishPath(const std::string&) override {}

 private:
  void FinishAll() override {}
};

// The queue every save of the process goes through: the synchronous one until
// UseFileWriteQueue installs another.
FileWriteQueue& FileWrites();
// Finishes the current queue's writes, then makes queue the current one.
void UseFileWriteQueue(std::unique_ptr<FileWriteQueue> queue);

}  // namespace engine
