/*
 * Turns names into hashed ids and forwards values to the current engine's render system. Without
 * an engine, writes are dropped and reads give 0.
 */
#include "engine/render/shader.h"

#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace engine {

int Shader::PropertyToID(std::string_view name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  // The cast to uint8_t keeps characters above 127 from sign-extending, which would make ids
  // depend on the platform's char.
  for (char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  return static_cast<int>(hash);
}

void Shader::SetGlobalFloat(std::string_view name, float value) {
  SetGlobalFloat(PropertyToID(name), value);
}

void Shader::SetGlobalFloat(int id, float value) {
  if (Engine* engine = Engine::TryGet()) engine->GetSystem<RenderSystem>().SetGlobalFloat(id, value);
}

float Shader::GetGlobalFloat(std::string_view name) {
  return GetGlobalFloat(PropertyToID(name));
}

float Shader::GetGlobalFloat(int id) {
  Engine* engine = Engine::TryGet();
  return engine ? engine->GetSystem<RenderSystem>().GetGlobalFloat(id) : 0.0f;
}

}  // namespace engine
