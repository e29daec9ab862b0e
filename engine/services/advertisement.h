#pragma once
// The rewarded-video advertising service, as a local stand-in that behaves like a real one: it
// is initialised once, has adverts ready or not per placement (any name), plays one advert at a
// time for a few seconds of real time and then reports finished, skipped or failed to the
// caller's callback, on the main thread, from the frame hook. Its outcomes can be scripted.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/services/pending_answers.h"

namespace engine {

enum class ShowResult { Failed, Skipped, Finished };
const char* ToString(ShowResult result);

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;  // may be empty
};

class Advertisement : public EngineSystem {
 public:
  static constexpr float kDefaultPlaySeconds = 3.0f;

  static Advertisement& Get();  // of the current engine

  // Set-up, once; later calls change nothing. Before it no advert is ready.
  void Initialize(std::string gameId, bool testMode);
  bool isInitialized() const { return m_initialized; }
  const std::string& gameId() const { return m_gameId; }
  bool testMode() const { return m_testMode; }

  // Whether Show would play an advert for the placement now.
  bool IsReady(std::string_view placement) const;
  // Plays an advert. Not initialised, not ready or already showing: the callback gets Failed at
  // the next frame, with a warning. A scripted Failed also arrives at the next frame, Skipped
  // halfway through the play time, Finished at its end.
  void Show(std::string_view placement, ShowOptions options);
  bool isShowing() const { return m_playing.has_value(); }

  // The advert playing now, for a front end that draws it.
  struct Playing {
    std::string placement;
    double startedAt;  // real seconds since the engine started
    float endsAfter;   // seconds after startedAt
    ShowResult result;
  };
  const Playing* current() const { return m_playing ? &*m_playing : nullptr; }
  // Real seconds until the advert playing now ends; 0 when none plays.
  float secondsLeft() const;
  // The viewer closed the advert: it ends as skipped at the next frame.
  void SkipCurrent();

  // Scripting, for tests and the headless runner.
  void SetReady(std::string_view placement, bool ready);
  void SetReadyByDefault(bool ready) { m_readyByDefault = ready; }
  // The results of the next adverts that play, in order; once used up adverts finish.
  void QueueResult(ShowResult result) { m_scripted.push_back(result); }
  void SetPlaySeconds(float seconds) { m_playSeconds = seconds; }
  int showCount() const { return m_showCount; }  // adverts that started playing

  void BeforeFrame() override;

 private:
  void Refuse(const std::string& why, ShowOptions options);

  bool m_initialized = false;
  std::string m_gameId;
  bool m_testMode = false;
  bool m_readyByDefault = true;
  std::map<std::string, bool, std::less<>> m_ready;
  std::deque<ShowResult> m_scripted;
  float m_playSeconds = kDefaultPlaySeconds;
  int m_showCount = 0;
  std::optional<Playing> m_playing;
  int64_t m_playingSinceFrame = 0;
  std::function<void(ShowResult)> m_callback;
  PendingAnswers m_refusals;
};

}  // namespace engine
