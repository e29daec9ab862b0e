#pragma once
// Answers of the local service stand-ins arrive later, never inside the call that asked for
// them: each answer is due after some seconds of real (unscaled) time and no earlier than the
// next frame, and is delivered on the main thread from the owning system's frame hook.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class PendingAnswers {
 public:
  // Queues `deliver` to run once `seconds` of real time have passed from now.
  void Add(float seconds, std::function<void()> deliver);
  // Runs the answers that are due, in the order they fell due (ties: the order asked).
  // Answers queued by a running answer wait for a later frame.
  void DeliverDue();

 private:
  struct Pending {
    double dueAt;
    int64_t askedInFrame;
    uint64_t order;
    std::function<void()> deliver;
  };
  std::vector<Pending> m_pending;
  uint64_t m_nextOrder = 0;
};

}  // namespace engine
