#pragma once
// SpeedStreaks: thin streaks of air that rush up past the view while the world moves, so that the
// run's speed can be seen. None while the world stands still, a few at the start speed, the whole
// set near the top speed. It sits under the run's camera and keeps its streaks inside its area.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

class SpeedStreaks : public engine::Component {
  NIMBORA_COMPONENT(SpeedStreaks)
 public:
  // The share of the streaks shown at the start speed: enough to tell the world moves.
  static constexpr float k_StartDensity = 0.1f;
  // With reduced flashing the streaks stay fainter, so the view never flickers with them.
  static constexpr float k_ReducedOpacity = 0.5f;

  std::shared_ptr<engine::Sprite> streakSprite;  // one unit long, drawn along the object's up
  int maxStreaks = 24;
  engine::Vec2 areaSize{34.0f, 62.0f};  // world units around the object
  float minLength = 2.0f;               // at the start speed
  float maxLength = 7.0f;               // at the top speed
  float minAlpha = 0.2f;
  float maxAlpha = 0.55f;
  float speedFactor = 3.0f;  // streak speed over the world's speed
  engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
  int sortingOrder = -50;

  // How thick the streaks are, 0 (none) to 1 (all): none unless the world moves, then growing
  // from k_StartDensity at the start speed with the square of the share of the speed range.
  static float Density(bool moving, float speed, float speedRatio);
  // How many of `maxStreaks` a density shows.
  static int VisibleCount(float density, int maxStreaks);
  // The streaks' opacity at a density, softened when the player asked for reduced flashing.
  float Opacity(float density, bool reducedFlashing) const;

  int visibleStreaks() const { return m_Visible; }

  void Awake() override;
  void Update() override;

  static void Reflect(engine::TypeBuilder<SpeedStreaks>& t);

 private:
  struct Streak {
    engine::Ref<engine::SceneObject> object;
    engine::Ref<engine::SpriteRenderer> renderer;
  };

  float NextUnit();  // [0, 1), a sequence of its own so that the game's random draws stay as they are
  void Respawn(Streak& streak, float y);

  std::vector<Streak> m_Streaks;
  int m_Visible = 0;
  uint32_t m_Random = 0x9e3779b9u;
};
