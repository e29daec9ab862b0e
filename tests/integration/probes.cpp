/*
 * Records what the engine does to objects placed by content, so that tests can read it back.
 * Trigger callbacks become text entries that are counted by exact match. Frame counting runs in
 * two endless routines, one per host, after the object is marked to outlive loads.
 */
#include "probes.h"

#include <algorithm>

#include "engine/content/routine_host.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"

namespace integration {

namespace {

// Counts once as it starts and then once a frame. It holds a reference, so the counter must
// outlive the routine.
engine::Routine CountFrames(int& counter) {
  for (;;) {
    ++counter;
    co_await engine::NextFrame{};
  }
}

}  // namespace

void TriggerProbe::OnTriggerEnter2D(engine::Collider2D& other) {
  events.push_back("enter " + other.name());
}
void TriggerProbe::OnTriggerExit2D(engine::Collider2D& other) {
  events.push_back("exit " + other.name());
}

int TriggerProbe::Count(const std::string& event) const {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

void KeptCounter::Start() {
  engine::Engine::Get().KeepAcrossLoads(sceneObject());
  StartRoutine(CountFrames(ownFrames));
  engine::RoutineHost::Instance().StartRoutine(CountFrames(hostFrames));
}

}  // namespace integration

NIMBORA_REGISTER_LOCAL_COMPONENT(integration::TriggerProbe, "it.TriggerProbe", engine::Component)
NIMBORA_REGISTER_LOCAL_COMPONENT(integration::OperationProbe, "it.OperationProbe", engine::Component)
NIMBORA_REGISTER_LOCAL_COMPONENT(integration::KeptCounter, "it.KeptCounter", engine::Component)
