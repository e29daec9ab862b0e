#include "engine/services/advertisement.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

const char* ToString(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      return "Failed";
    case ShowResult::Skipped:
      return "Skipped";
    case ShowResult::Finished:
      return "Finished";
  }
  return "?";
}

Advertisement& Advertisement::Get() {
  return Engine::Get().GetSystem<Advertisement>();
}

void Advertisement::Initialize(std::string gameId, bool testMode) {
  if (m_initialized) return;
  m_initialized = true;
  m_gameId = std::move(gameId);
  m_testMode = testMode;
}

bool Advertisement::IsReady(std::string_view placement) const {
  if (!m_initialized || m_playing) return false;
  const auto it = m_ready.find(placement);
  // A placement that SetReady has not named follows the default.
  return it == m_ready.end() ? m_readyByDefault : it->second;
}

void Advertisement::SetReady(std::string_view placement, bool ready) {
  m_ready.insert_or_assign(std::string(placement), ready);
}

void Advertisement::Show(std::string_view placement, ShowOptions options) {
  const std::string name(placement);
  // IsReady is also false in these first two cases; testing them separately gives the warning its
  // exact reason.
  if (!m_initialized) return Refuse("the advertising service is not initialised", std::move(options));
  if (m_playing) return Refuse("another advert is playing", std::move(options));
  if (!IsReady(placement))
    return Refuse("no advert is ready for the placement '" + name + "'", std::move(options));

  ShowResult result = ShowResult::Finished;
  // A scripted result is used up only by an advert that starts; a refused Show leaves the queue as
  // it was.
  if (!m_scripted.empty()) {
    result = m_scripted.front();
    m_scripted.pop_front();
  }
  // With 3 seconds of play, Finished ends after 3, Skipped after 1.5 and Failed after 0.
  float endsAfter = m_playSeconds;
  if (result == ShowResult::Skipped) endsAfter = m_playSeconds * 0.5f;
  if (result == ShowResult::Failed) endsAfter = 0.0f;
  const TimeState& time = Engine::Get().time();
  m_playing = Playing{name, time.unscaledTime, endsAfter, result};
  m_playingSinceFrame = time.frameCount;
  m_callback = std::move(options.resultCallback);
  ++m_showCount;
}

float Advertisement::secondsLeft() const {
  if (!m_playing) return 0.0f;
  const double elapsed = Engine::Get().time().unscaledTime - m_playing->startedAt;
  return static_cast<float>(std::max(0.0, m_playing->endsAfter - elapsed));
}

void Advertisement::SkipCurrent() {
  // An advert already set to fail keeps that result.
  if (!m_playing || m_playing->result == ShowResult::Failed) return;
  m_playing->result = ShowResult::Skipped;
  m_playing->endsAfter = 0.0f;
}

void Advertisement::Refuse(const std::string& why, ShowOptions options) {
  Log::Warning("Advert not shown: " + why);
  if (!options.resultCallback) return;
  m_refusals.Add(0.0f, [callback = std::move(options.resultCallback)] { callback(ShowResult::Failed); });
}

void Advertisement::BeforeFrame() {
  // A refusal's callback may call Show and start an advert in this very frame; the frame check
  // below then holds it until a later one.
  m_refusals.DeliverDue();
  if (!m_playing) return;
  const TimeState& time = Engine::Get().time();
  if (time.frameCount <= m_playingSinceFrame) return;
  // The small allowance keeps a rounding error in the subtraction from costing an extra frame.
  if (time.unscaledTime - m_playing->startedAt + 1e-9 < m_playing->endsAfter) return;
  // The service is free again before the callback runs, so the callback may show the next one.
  const ShowResult result = m_playing->result;
  m_playing.reset();
  std::function<void(ShowResult)> callback = std::move(m_callback);
  // A moved-from std::function has an unspecified value, so it is emptied here. Doing it after the
  // call would wipe the callback of an advert started from inside it.
  m_callback = nullptr;
  if (callback) callback(result);
}

}  // namespace engine
