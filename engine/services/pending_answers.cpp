#include "engine/services/pending_answers.h"

#include <algorithm>

#include "engine/core/callback_guard.h"
#include "engine/core/engine.h"

namespace engine {

void PendingAnswers::Add(float seconds, std::function<void()> deliver) {
  const TimeState& time = Engine::Get().time();
  m_pending.push_back({time.unscaledTime + std::max(0.0f, seconds), time.frameCount, m_nextOrder++, true,
                       std::move(deliver)});
}

std::function<void()> PendingAnswers::AddAwaited(float seconds, std::function<void()> deliver) {
  Add(seconds, std::move(deliver));
  m_pending.back().ready = false;
  return [inbox = m_inbox, order = m_pending.back().order] {
    const std::lock_guard lock(inbox->mutex);
    inbox->ready.push_back(order);
  };
}

void PendingAnswers::TakeReady() {
  std::vector<uint64_t> ready;
  {
    const std::lock_guard lock(m_inbox->mutex);
    ready.swap(m_inbox->ready);
  }
  for (uint64_t order : ready)
    for (Pending& pending : m_pending)
      if (pending.order == order) pending.ready = true;
}

void PendingAnswers::DeliverDue() {
  TakeReady();
  const TimeState& time = Engine::Get().time();
  std::vector<Pending> due;
  for (auto it = m_pending.begin(); it != m_pending.end();) {
    if (it->ready && it->askedInFrame < time.frameCount && it->dueAt <= time.unscaledTime + 1e-9) {
      due.push_back(std::move(*it));
      it = m_pending.erase(it);
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.order < b.order;
  });
  for (Pending& answer : due) GuardedCall(nullptr, "the answer of a service", answer.deliver);
}

}  // namespace engine
