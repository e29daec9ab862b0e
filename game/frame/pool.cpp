/*
 * Fills a small pool at start and hands its copies out by activating them. Start draws a template
 * for each slot and keeps the inactive copy in Obstacle, which Activate searches from the front.
 * Nothing here switches a copy off again; that is left to other code.
 */
#include "game/frame/pool.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

void Pool::Start() {
  Obstacle.clear();
  if (obj.empty()) {
    engine::Log::Error("The pool has no templates to copy", this);
    return;
  }
  for (int i = 0; i < poolSize; ++i) {
    const engine::SceneObject* original =
        obj[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(obj.size())))].get();
    if (!original) {
      engine::Log::Error("A template of the pool is not set", this);
      // An unset template costs its slot: with poolSize 3 and one such draw, Obstacle ends up with
      // 2 copies.
      continue;
    }
    engine::SceneObject* copy = engine::Instantiate(*original);
    copy->transform().SetParent(&transform(), true);
    copy->SetActive(false);
    Obstacle.push_back(copy);
  }
}

void Pool::Activate() {
  // The smaller bound wins: poolSize 3 with 2 copies made gives 2. A negative poolSize counts as 0
  // instead of wrapping to a huge size_t.
  const size_t count = std::min(Obstacle.size(), static_cast<size_t>(std::max(poolSize, 0)));
  for (size_t i = 0; i < count; ++i) {
    engine::SceneObject* copy = Obstacle[i].get();
    if (copy && !copy->activeInHierarchy()) {
      copy->SetActive(true);
      return;
    }
  }
}

void Pool::Reflect(engine::TypeBuilder<Pool>& t) {
  t.Field("obj", &Pool::obj).Field("poolSize", &Pool::poolSize).Field("Obstacle", &Pool::Obstacle);
}

NIMBORA_REGISTER_COMPONENT(Pool, "Pool", engine::Component)
