#include "app/runner_report.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/services/advertisement.h"
#include "game/character/character_controller_dive.h"
#include "game/data/player_data_dive.h"
#include "game/frame/game_manager.h"
#include "game/frame/pool_manager.h"
#include "game/run/level_manager_dive.h"

namespace app {
namespace {

// Gives -1 when there is no game manager or no state on top.
int TopStateName() {
  const GameManager* game = GameManager::Instance();
  const AState* top = game ? game->topState() : nullptr;
  return top ? static_cast<int>(top->GetName()) : -1;
}

// Counts the object itself and everything below it: a root with two childless children gives 3.
int64_t CountTree(const engine::Transform& transform) {
  int64_t count = 1;
  for (int i = 0; i < transform.childCount(); ++i) count += CountTree(*transform.GetChild(i));
  return count;
}

int64_t LiveObjects() {
  engine::Engine& engine = engine::Engine::Get();
  std::vector<engine::Scene*> scenes = engine.OpenScenes();
  // The persistent scene is added to the open ones, so objects kept there count too.
  scenes.push_back(&engine.persistentScene());
  int64_t count = 0;
  for (const engine::Scene* scene : scenes)
    for (const engine::SceneObject* root : scene->GetRootObjects()) count += CountTree(root->transform());
  return count;
}

struct PoolCount {
  int64_t copies = 0;
  int64_t objects = 0;  // the copies with everything below them
};

// Looks at the free copies alone; those handed out to the game are left to the live count.
void AddPool(const Pooler& pool, PoolCount& count) {
  count.copies += static_cast<int64_t>(pool.FreeCount());
  pool.ForEachFree([&](const engine::SceneObject& copy) { count.objects += CountTree(copy.transform()); });
}

// Without a run, the registry's pools are still counted.
PoolCount PooledObjects(const LevelManagerDive* run) {
  PoolCount count;
  if (run) {
    for (const auto& [name, pool] : run->poolDictionary) AddPool(pool, count);
    for (const auto& [type, pool] : run->powerUpsPoolDictionary) AddPool(pool, count);
  }
  if (PoolManager* registry = PoolManager::Instance())
    for (const auto& [name, pool] : registry->PoolCollection()) AddPool(pool, count);
  return count;
}

// Takes the value in one byte at a time, lowest first, so the result depends on the order of the
// values as well as on the values themselves.
uint64_t Mix(uint64_t hash, uint64_t value) {
  for (int i = 0; i < 8; ++i, value >>= 8) hash = (hash ^ (value & 0xff)) * 1099511628211ull;
  return hash;
}

// Copies the exact bits, so even the smallest difference between two floats changes the trace
// where rounding would hide it.
uint64_t Bits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

nlohmann::ordered_json PurseJson(const Purse& purse) {
  return {{"coins", purse.coins}, {"premium", purse.premium}};
}

}  // namespace

// Counts the thresholds already passed: 950 m is past 400, 600 and 900 and gives stage 3, while
// exactly 400 m still gives 0.
int StageAtDistance(float distance) {
  // The distances in metres past which the level stream opens stages 1 to 5.
  constexpr float kOpens[] = {400.0f, 600.0f, 900.0f, 1200.0f, 1500.0f};
  return static_cast<int>(
      std::count_if(std::begin(kOpens), std::end(kOpens), [&](float d) { return distance > d; }));
}

std::string ReportJson(const RunReport& report, bool sessionFields, bool soakStats) {
  nlohmann::ordered_json runs = nlohmann::ordered_json::array();
  for (const RunRecord& run : report.runs) {
    nlohmann::ordered_json r = {
        {"distance", run.distance},
        {"score", run.score},
        {"coins", run.coins},
        {"premium", run.premium},
        {"maxMultiplier", run.maxMultiplier},
        {"stage", run.stage},
        {"hits", run.hits},
        {"firstHitSeconds", run.firstHitSeconds < 0.0 ? nlohmann::ordered_json(nullptr)
                                                      : nlohmann::ordered_json(run.firstHitSeconds)},
        {"secondChance", run.secondChance},
        {"seconds", run.seconds},
        {"frames", run.frames},
        {"endedBy", run.endedBy}};
    if (soakStats) {
      r["liveObjects"] = run.liveObjects;
      r["pooledObjects"] = run.pooledObjects;
    }
    runs.push_back(std::move(r));
  }
  nlohmann::ordered_json doc = {
      {"seed", report.seed},
      {"runs", std::move(runs)},
      {"purse", {{"before", PurseJson(report.before)}, {"after", PurseJson(report.after)}}}};
  if (sessionFields) {
    doc["startupMs"] = report.startupMs;
    doc["framesPerSecond"] = report.framesPerSecond;
    const PlayerDataDive* player = PlayerDataDive::Instance();
    doc["progressSaved"] = !player || player->progressSaved();
  }
  return doc.dump(2) + "\n";
}

Purse RunWatcher::PurseNow() const {
  const PlayerDataDive* player = PlayerDataDive::Instance();
  if (!player) return {};
  // The purse comes out as protected values, whose offsets are drawn from the game's own
  // generator: a watcher that drew from it would change the game it watches (the next level
  // part, the next challenge), and a watched session would play otherwise than its replay.
  const engine::Random::State game = engine::Random::GetState();
  const Purse purse{player->coins().GetValue(), player->premium().GetValue()};
  engine::Random::SetState(game);
  return purse;
}

// The trace is mixed on every call, inside a run or not, so two sessions must match from their
// first frame to have equal traces.
void RunWatcher::AfterFrame(float dt) {
  const int state = TopStateName();
  m_trace = Mix(m_trace, static_cast<uint64_t>(state));
  if (const LevelManagerDive* run = LevelManagerDive::Instance()) {
    m_trace = Mix(Mix(m_trace, Bits(run->WorldDistance())), static_cast<uint64_t>(run->Score()));
    if (const CharacterControllerDive* controller = run->characterController.get()) {
      const engine::Vec3 at = controller->transform().position();
      m_trace = Mix(Mix(m_trace, Bits(at.x)), Bits(at.y));
    }
  }
  // True just on the frame where the state changes, so staying in the game state does not start a
  // new run each frame.
  const bool entered = state != m_lastState;
  m_lastState = state;
  // The starting purse is taken once, at the first loadout; later visits leave it alone.
  if (state == static_cast<int>(GameStateName::LOADOUT) && !m_loadoutSeen) {
    m_loadoutSeen = true;
    m_before = PurseNow();
  }
  // StartRun sets m_inRun, so the entering frame goes on to WatchRun below and counts as the run's
  // first.
  if (entered && state == static_cast<int>(GameStateName::GAME)) StartRun();
  if (!m_inRun) return;
  if (entered && state == static_cast<int>(GameStateName::GAMEOVER)) {
    EndRun();
  } else if (state == static_cast<int>(GameStateName::GAME)) {
    WatchRun(dt);
  } else {
    m_inRun = false;  // left for the loadout from the pause menu: nothing is credited
  }
}

void RunWatcher::StartRun() {
  m_inRun = true;
  m_timeUp = false;
  m_current = RunRecord{};
  // Kept so that a higher count later in the run shows that an advert was shown.
  m_advertsAtStart = engine::Advertisement::Get().showCount();
  const LevelManagerDive* run = LevelManagerDive::Instance();
  const CharacterControllerDive* controller = run ? run->characterController.get() : nullptr;
  m_lives = controller ? controller->CurrentLife() : 0;
  const PoolCount pooled = PooledObjects(run);
  m_current.pooledObjects = pooled.copies;
  // The free pool copies and all below them are taken off: 500 objects with 120 of them pooled
  // give 380 live.
  m_current.liveObjects = LiveObjects() - pooled.objects;
}

void RunWatcher::WatchRun(float dt) {
  ++m_current.frames;
  const LevelManagerDive* run = LevelManagerDive::Instance();
  const CharacterControllerDive* controller = run ? run->characterController.get() : nullptr;
  if (!run || !controller) return;
  if (run->IsMoving()) {
    m_current.seconds += dt;
    m_current.maxMultiplier = std::max(m_current.maxMultiplier, run->Multiplier());
  }
  const int lives = controller->CurrentLife();
  if (lives < m_lives && !m_timeUp) {
    if (m_current.hits == 0) m_current.firstHitSeconds = m_current.seconds;
    m_current.hits += m_lives - lives;
  }
  m_lives = lives;
  if (run->IsRerun() && m_current.secondChance == "none")
    m_current.secondChance =
        engine::Advertisement::Get().showCount() > m_advertsAtStart ? "advert" : "premium";
}

// Counts the game over frame too, then reads the final figures. With the level manager or the
// character gone, the fields they supply keep their defaults.
void RunWatcher::EndRun() {
  ++m_current.frames;
  m_inRun = false;
  const LevelManagerDive* run = LevelManagerDive::Instance();
  const CharacterControllerDive* controller = run ? run->characterController.get() : nullptr;
  if (run) {
    m_current.distance = run->WorldDistance();
    m_current.score = run->Score();
    m_current.stage = StageAtDistance(m_current.distance);
  }
  if (controller) {
    m_current.coins = controller->Coins();
    m_current.premium = controller->Premium();
  }
  m_current.endedBy = m_timeUp ? "time" : "death";
  // Adding the record raises the size of runs(), by which PlaySession decides whether the wanted
  // number of runs is done.
  m_runs.push_back(m_current);
}

}  // namespace app
