#pragma once
// Obstacles built the way content builds them: as an object template whose copies come from a
// pool, so that every test sees the copied fields, the wake-up and the return to the pool.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "game/frame/pooler.h"

namespace obstacles_test {

inline std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  return sprite;
}

inline std::shared_ptr<engine::AudioClip> MakeSound(const std::string& name) {
  return engine::AudioClip::Create(name, 1000, 1, std::vector<float>(500, 0.25f));
}

// A clip of one second that moves its object along x from `from` to `to`.
inline std::shared_ptr<engine::AnimationClip> MakeSlide(const std::string& name, float from, float to) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = 1.0f;
  engine::ClipCurve curve;
  curve.property = "position.x";
  std::string error;
  EXPECT_TRUE(engine::PropertyBinding::Parse(curve.property, curve.binding, error)) << error;
  curve.curve = engine::AnimationCurve::Linear(0.0f, from, 1.0f, to);
  clip->curves.push_back(curve);
  return clip;
}

class PooledObstacleTest : public ::testing::Test {
 protected:
  // A child of a template object; it is part of the template before anything is added to it.
  engine::SceneObject* AddChild(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject* child = engine::SceneObject::Create(name);
    child->transform().SetParent(&parent.transform(), false);
    return child;
  }

  // An effect that waits to be played, as impact effects are authored.
  engine::ParticleSystem* AddEffect(engine::SceneObject& object) {
    auto* effect = object.AddComponent<engine::ParticleSystem>();
    effect->main.playOnAwake = false;
    effect->main.loop = false;
    return effect;
  }

  // A copy out of the pool, placed in a trolley the way the level stream fills one: the copy is
  // placed while the trolley is inactive, and wakes with the trolley.
  engine::SceneObject* Take(const engine::Vec3& position = engine::Vec3(0.0f)) {
    if (!pool) pool = std::make_unique<Pooler>(original, 0);
    trolley->SetActive(false);
    engine::SceneObject* copy = pool->Get(position, engine::IdentityRotation(), &trolley->transform());
    trolley->SetActive(true);
    EXPECT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    return copy;
  }

  // Back to the pool and placed again: the same copy, disabled and enabled once more.
  void PoolAgain(engine::SceneObject* copy, const engine::Vec3& position = engine::Vec3(0.0f)) {
    pool->Free(copy);
    EXPECT_FALSE(copy->activeSelf());
    ASSERT_EQ(Take(position), copy);
  }

  template <class T>
  static T* Find(engine::SceneObject* copy, const std::string& path) {
    engine::Transform* found = copy->transform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found ? found->sceneObject().GetComponent<T>() : nullptr;
  }

  engine::Engine engine;
  engine::SceneObject* original = engine.CreateTemplateRoot("Obstacle");
  engine::SceneObject* trolley = engine::SceneObject::Create("Trolley");
  std::unique_ptr<Pooler> pool;
};

}  // namespace obstacles_test
