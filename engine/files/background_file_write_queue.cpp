#include "engine/files/background_file_write_queue.h"

#include <exception>

namespace engine {

BackgroundFileWriteQueue::BackgroundFileWriteQueue() : m_thread([this] { Run(); }) {}

BackgroundFileWriteQueue::~BackgroundFileWriteQueue() {
  FinishAll();
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_one();
  m_thread.join();
}

void BackgroundFileWriteQueue::Write(const std::string& path, std::vector<uint8_t>& bytes) {
  {
    std::lock_guard lock(m_mutex);
    Slot& slot = SlotOf(path);
    // A save still waiting is replaced: only the newest matters, and its buffer is reused.
    slot.waiting.swap(bytes);
    slot.hasWaiting = true;
  }
  bytes.clear();
  m_wake.notify_one();
}

void BackgroundFileWriteQueue::FinishPath(const std::string& path) {
  std::unique_lock lock(m_mutex);
  const Slot* slot = FindSlot(path);
  if (!slot) return;
  m_finished.wait(lock, [slot] { return !slot->hasWaiting && !slot->writing; });
}

void BackgroundFileWriteQueue::FinishAll() {
  std::unique_lock lock(m_mutex);
  m_finished.wait(lock, [this] {
    for (const std::unique_ptr<Slot>& slot : m_slots)
      if (slot->hasWaiting || slot->writing) return false;
    return true;
  });
}

FileWriteQueue::Slot* BackgroundFileWriteQueue::NextWaiting() {
  for (const std::unique_ptr<Slot>& slot : m_slots)
    if (slot->hasWaiting) return slot.get();
  return nullptr;
}

void BackgroundFileWriteQueue::Run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    Slot* slot = nullptr;
    m_wake.wait(lock, [&] { return (slot = NextWaiting()) != nullptr || m_stopping; });
    if (!slot) return;
    // The thread's buffer goes back to the slot, to be handed out to the next save of the path.
    m_writing.swap(slot->waiting);
    slot->hasWaiting = false;
    slot->writing = true;
    lock.unlock();
    std::string error;
    try {
      WriteFileAtomically(slot->path, m_writing);
    } catch (const std::exception& e) {
      error = e.what();
    }
    lock.lock();
    slot->writing = false;
    Record(*slot, std::move(error));
    m_finished.notify_all();
  }
}

}  // namespace engine
