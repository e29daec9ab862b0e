#include "engine/core/engine.h"
#include "engine/core/engine_internal.h"
#include "engine/reflect/type_registry.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
  return m_object->transform();
}
const std::string& Component::name() const {
  return m_object->name();
}
bool Component::CompareTag(std::string_view tag) const {
  return m_object->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  if (!m_object || !m_object->activeInHierarchy() || !m_awoken) return;
  Engine& engine = Engine::Get();
  if (enabled && !m_live && !IsDestroyPending() && !m_object->DestroyScheduled()) {
    engine.lifecycle().WentLive(*this);
  } else if (!enabled && m_live) {
    engine.lifecycle().WentIdle(*this);
  }
}

std::string Component::DisplayName() const {
  return (m_object ? m_object->Path() : std::string("(detached)")) + "/" + GetType().name;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return StartRoutine("", std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string_view name, Routine routine) {
  return Engine::Get().routines().Start(*this, name, std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
  Engine::Get().routines().Stop(*this, name);
}
void Component::StopRoutine(const RoutineHandle& handle) {
  Engine::Get().routines().Stop(handle.id());
}
void Component::StopAllRoutines() {
  Engine::Get().routines().StopAll(*this);
}

}  // namespace engine
