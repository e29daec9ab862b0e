#pragma once
// The headless runner's report: what each run of a session came to, watched from outside the
// game after every frame (reading only), and written as JSON.

#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct RunRecord {
  float distance = 0.0f;
  int score = 0;
  int coins = 0;
  int premium = 0;
  int maxMultiplier = 0;
  int stage = 0;  // the deepest stage the level stream drew from
  int hits = 0;
  double firstHitSeconds = -1.0;  // moving game time at the first life lost; -1 for none
  std::string secondChance = "none";
  double seconds = 0.0;  // of moving game time
  int64_t frames = 0;    // from the run's start to its game-over screen
  std::string endedBy = "death";
  // For the soak, counted as the run starts, when every pooled copy is back in its pool: the
  // scene objects alive outside the pools, and the copies in the pools (the pools' whole size).
  int64_t liveObjects = 0;
  int64_t pooledObjects = 0;
  bool operator==(const RunRecord&) const = default;
};

struct Purse {
  int coins = 0;
  int premium = 0;
  bool operator==(const Purse&) const = default;
};

struct RunReport {
  uint32_t seed = 0;
  std::vector<RunRecord> runs;
  Purse before;
  Purse after;
  double startupMs = 0.0;
  double framesPerSecond = 0.0;
};

// The report as JSON. The timings (startupMs, framesPerSecond) and whether the session's last
// save wrote the progress (progressSaved, read from the player data as the report is made) belong
// to a session, not to the game it played: a replay leaves them out when asked to. With soakStats
// each run also carries liveObjects and pooledObjects.
std::string ReportJson(const RunReport& report, bool sessionFields, bool soakStats);

// The stage the level stream draws its parts from at a run's distance in metres.
int StageAtDistance(float distance);

// Watches the game after every frame: where a run starts (the in-run state entered from
// elsewhere), what it gathers, whether a second chance was taken, and where it ends (the
// game-over screen).
class RunWatcher {
 public:
  // After each frame, with the frame's scaled time.
  void AfterFrame(float dt);
  // The session is about to end a run for its time: the end that follows counts as "time".
  void RunTimeUp() { m_timeUp = true; }

  bool InRun() const { return m_inRun; }
  double movingSeconds() const { return m_current.seconds; }
  bool loadoutSeen() const { return m_loadoutSeen; }
  // Runs that have reached their game-over screen.
  const std::vector<RunRecord>& runs() const { return m_runs; }
  const Purse& purseBefore() const { return m_before; }
  Purse PurseNow() const;
  // A hash of the game as seen after every frame so far (the state on top, the run's distance
  // and score, the character's place): two sessions that played alike have the same.
  uint64_t trace() const { return m_trace; }

 private:
  void StartRun();
  void WatchRun(float dt);
  void EndRun();

  std::vector<RunRecord> m_runs;
  RunRecord m_current;
  Purse m_before;
  bool m_loadoutSeen = false;
  bool m_inRun = false;
  bool m_timeUp = false;
  int m_lives = 0;
  int m_advertsAtStart = 0;
  int m_lastState = -1;
  uint64_t m_trace = 14695981039346656037ull;
};

}  // namespace app
