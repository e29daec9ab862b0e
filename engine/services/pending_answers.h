#pragma once
// Answers of the platform services arrive later, never inside the call that asked for them: each
// answer is due after some seconds of real (unscaled) time and no earlier than the next frame, and
// is delivered on the main thread from the owning system's frame hook. An answer may also wait for
// work elsewhere (a network request on a thread of its own): it is delivered once it is both due
// and ready, whichever comes last.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class PendingAnswers {
 public:
  // Queues `deliver` to run once `seconds` of real time have passed from now.
  void Add(float seconds, std::function<void()> deliver);
  // The same for an answer that is not ready yet: calling the returned function (once, from any
  // thread, even after this queue is gone) makes it ready. `deliver` stays on the main thread.
  std::function<void()> AddAwaited(float seconds, std::function<void()> deliver);
  // Runs the answers that are due and ready, in the order they fell due (ties: the order asked).
  // Answers queued by a running answer wait for a later frame.
  void DeliverDue();
  // Answers asked for and not delivered yet.
  size_t waiting() const { return m_pending.size(); }

 private:
  // Where other threads say which answers are ready; shared with them, so it outlives the queue.
  struct Inbox {
    std::mutex mutex;
    std::vector<uint64_t> ready;
  };
  struct Pending {
    double dueAt;
    int64_t askedInFrame;
    uint64_t order;
    bool ready;
    std::function<void()> deliver;
  };
  void TakeReady();

  std::vector<Pending> m_pending;
  uint64_t m_nextOrder = 0;
  std::shared_ptr<Inbox> m_inbox = std::make_shared<Inbox>();
};

}  // namespace engine
