#include "game/character/speed_streaks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/run/level_manager_dive.h"
#include "game/services/player_settings.h"

float SpeedStreaks::Density(bool moving, float speed, float speedRatio) {
  if (!moving || !(speed > 0.0f)) return 0.0f;
  const float share = std::isfinite(speedRatio) ? std::clamp(speedRatio, 0.0f, 1.0f) : 0.0f;
  return k_StartDensity + (1.0f - k_StartDensity) * share * share;
}

int SpeedStreaks::VisibleCount(float density, int maxStreaks) {
  if (maxStreaks <= 0 || !(density > 0.0f)) return 0;
  const int count = static_cast<int>(std::lround(std::min(density, 1.0f) * static_cast<float>(maxStreaks)));
  return std::clamp(count, 1, maxStreaks);
}

float SpeedStreaks::Opacity(float density, bool reducedFlashing) const {
  const float d = std::clamp(density, 0.0f, 1.0f);
  const float alpha = minAlpha + (maxAlpha - minAlpha) * d;
  return reducedFlashing ? alpha * k_ReducedOpacity : alpha;
}

float SpeedStreaks::NextUnit() {
  m_Random = m_Random * 1664525u + 1013904223u;
  return static_cast<float>(m_Random >> 8) / 16777216.0f;
}

void SpeedStreaks::Respawn(Streak& streak, float y) {
  const float x = (NextUnit() - 0.5f) * areaSize.x;
  streak.object->transform().SetLocalPosition(engine::Vec3(x, y, 0.0f));
}

void SpeedStreaks::Awake() {
  m_Streaks.clear();
  const int count = std::max(0, maxStreaks);
  m_Streaks.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* object = engine::SceneObject::Create("Streak " + std::to_string(i));
    object->transform().SetParent(&transform(), false);
    object->SetLayer(sceneObject().layer());
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = streakSprite;
    renderer->sortingOrder = sortingOrder;
    renderer->color = color;
    Streak streak{engine::Ref<engine::SceneObject>(object), engine::Ref<engine::SpriteRenderer>(renderer)};
    Respawn(streak, (NextUnit() - 0.5f) * areaSize.y);
    object->SetActive(false);
    m_Streaks.push_back(streak);
  }
  m_Visible = 0;
}

void SpeedStreaks::Update() {
  const LevelManagerDive* run = LevelManagerDive::Instance();
  const float speed = run ? run->Speed() : 0.0f;
  const float density = run ? Density(run->IsMoving(), speed, run->SpeedRatio()) : 0.0f;
  const int visible = VisibleCount(density, static_cast<int>(m_Streaks.size()));
  const float length = minLength + (maxLength - minLength) * density;
  engine::Color look = color;
  look.a *= Opacity(density, PlayerSettings::ReducedFlashing());
  const float rise = speed * speedFactor * engine::Time::DeltaTime();
  const float top = areaSize.y * 0.5f;
  for (int i = 0; i < static_cast<int>(m_Streaks.size()); ++i) {
    Streak& streak = m_Streaks[static_cast<size_t>(i)];
    if (!streak.object) continue;
    const bool shown = i < visible;
    if (streak.object->activeSelf() != shown) streak.object->SetActive(shown);
    if (!shown) continue;
    engine::Transform& t = streak.object->transform();
    t.SetLocalScale(engine::Vec3(1.0f, length, 1.0f));
    if (streak.renderer) streak.renderer->color = look;
    const float y = t.localPosition().y + rise;
    if (y - length * 0.5f > top)
      Respawn(streak, -top - length * 0.5f);
    else
      t.SetLocalPosition(engine::Vec3(t.localPosition().x, y, 0.0f));
  }
  m_Visible = visible;
}

void SpeedStreaks::Reflect(engine::TypeBuilder<SpeedStreaks>& t) {
  t.Field("streakSprite", &SpeedStreaks::streakSprite)
      .Field("maxStreaks", &SpeedStreaks::maxStreaks)
      .Field("areaSize", &SpeedStreaks::areaSize)
      .Field("minLength", &SpeedStreaks::minLength)
      .Field("maxLength", &SpeedStreaks::maxLength)
      .Field("minAlpha", &SpeedStreaks::minAlpha)
      .Field("maxAlpha", &SpeedStreaks::maxAlpha)
      .Field("speedFactor", &SpeedStreaks::speedFactor)
      .Field("color", &SpeedStreaks::color)
      .Field("sortingOrder", &SpeedStreaks::sortingOrder);
}

NIMBORA_REGISTER_COMPONENT(SpeedStreaks, "SpeedStreaks", engine::Component)
