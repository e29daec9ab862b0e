#include "game/frame/play_capacity.h"

#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world2d.h"
#include "engine/physics/physics_world3d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

void ReserveForLoadedContent(engine::Engine& engine) {
  std::vector<engine::Scene*> scenes = engine.OpenScenes();
  scenes.push_back(&engine.persistentScene());
  size_t renderers = 0, effects = 0, sources = 0, animators = 0, animations = 0;
  size_t colliders2d = 0, bodies2d = 0, colliders3d = 0, bodies3d = 0;
  for (const engine::Scene* scene : scenes) {
    for (const engine::SceneObject* root : scene->GetRootObjects()) {
      renderers += root->GetComponentsInChildren<engine::Renderer>(true).size();
      sources += root->GetComponentsInChildren<engine::AudioSource>(true).size();
      for (engine::Animator* animator : root->GetComponentsInChildren<engine::Animator>(true)) {
        animator->ReserveForController();
        ++animators;
      }
      animations += root->GetComponentsInChildren<engine::Animation>(true).size();
      for (engine::Collider2D* collider : root->GetComponentsInChildren<engine::Collider2D>(true)) {
        collider->ReserveShapes();
        ++colliders2d;
      }
      bodies2d += root->GetComponentsInChildren<engine::Rigidbody2D>(true).size();
      colliders3d += root->GetComponentsInChildren<engine::Collider>(true).size();
      bodies3d += root->GetComponentsInChildren<engine::Rigidbody>(true).size();
      for (engine::ParticleSystem* effect : root->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        effect->ReserveParticles();
        ++effects;
      }
    }
  }
  engine.GetSystem<engine::RenderSystem>().Reserve(renderers, effects);
  engine.GetSystem<engine::AudioSystem>().Reserve(sources);
  engine.GetSystem<engine::AnimationSystem>().Reserve(animators, animations);
  engine.GetSystem<engine::PhysicsWorld2D>().Reserve(bodies2d, colliders2d);
  engine.GetSystem<engine::PhysicsWorld3D>().Reserve(bodies3d, colliders3d);
}
