#include "app/sdl/followed_settings.h"

#include "engine/render/shader.h"

namespace app {
namespace {

// The global shader value that the hazards' material (content/materials/hazard.json) turns into
// its high-contrast look.
constexpr const char* kHighContrastHazards = "_HighContrastHazards";

}  // namespace

void FollowPlayerSettings(SdlInputSource& input, const PlayerSettingsData& settings) {
  input.SetSteering(settings.steering, settings.keyRampSeconds);
  engine::Shader::SetGlobalFloat(kHighContrastHazards, settings.highContrastHazards ? 1.0f : 0.0f);
}

}  // namespace app
