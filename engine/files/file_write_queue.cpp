#include "engine/files/file_write_queue.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/files/atomic_file_writer.h"

namespace engine {
namespace {

std::unique_ptr<FileWriteQueue>& Current() {
  static std::unique_ptr<FileWriteQueue> queue = std::make_unique<SynchronousFileWriteQueue>();
  return queue;
}

}  // namespace

void WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  AtomicFileWriter file(path);
  file.Write(bytes);
  file.Commit();
}

FileWriteQueue::Slot* FileWriteQueue::FindSlot(const std::string& path) {
  for (const std::unique_ptr<Slot>& slot : m_slots)
    if (slot->path == path) return slot.get();
  return nullptr;
}

FileWriteQueue::Slot& FileWriteQueue::SlotOf(const std::string& path) {
  if (Slot* slot = FindSlot(path)) return *slot;
  m_slots.push_back(std::make_unique<Slot>());
  m_slots.back()->path = path;
  return *m_slots.back();
}

void FileWriteQueue::Record(Slot& slot, std::string error) {
  ++slot.outcome.sequence;
  slot.outcome.error = std::move(error);
  slot.outcome.logged = false;
  slot.taken = false;
}

bool FileWriteQueue::TakeOutcome(const std::string& path, FileWriteOutcome& outcome) {
  std::lock_guard lock(m_mutex);
  Slot* slot = FindSlot(path);
  if (!slot || slot->outcome.sequence == outcome.sequence) return false;
  outcome = slot->outcome;
  slot->taken = true;
  return true;
}

void FileWriteQueue::Finish() {
  FinishAll();
  std::vector<std::string> untaken;
  {
    std::lock_guard lock(m_mutex);
    for (const std::unique_ptr<Slot>& slot : m_slots) {
      if (!slot->taken && !slot->outcome.error.empty() && !slot->outcome.logged) {
        untaken.push_back("Could not write " + slot->path + ": " + slot->outcome.error);
        slot->outcome.logged = true;
      }
    }
  }
  for (const std::string& message : untaken) Log::Error(message);
}

void SynchronousFileWriteQueue::Write(const std::string& path, std::vector<uint8_t>& bytes) {
  std::string error;
  try {
    WriteFileAtomically(path, bytes);
  } catch (const std::exception& e) {
    error = e.what();
  }
  bytes.clear();
  std::lock_guard lock(m_mutex);
  Record(SlotOf(path), std::move(error));
}

FileWriteQueue& FileWrites() {
  return *Current();
}

void UseFileWriteQueue(std::unique_ptr<FileWriteQueue> queue) {
  Current()->Finish();
  Current() = std::move(queue);
}

}  // namespace engine
