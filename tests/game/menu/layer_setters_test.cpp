/*
 * Checks two ways of putting menu objects on layers: a recursive call that sets the layer number
 * of drawn objects in a hierarchy, and a component that gives a particle renderer its sorting
 * layer by name. The fixture sets four sorting layer names before a test and resets them
 * afterwards, because that list is static and would otherwise carry over into the next test.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "game/menu/helpers.h"
#include "game/menu/set_particle_sorting_layer.h"

using namespace engine;

namespace {

class LayerSettersTest : public ::testing::Test {
 protected:
  LayerSettersTest() { SortingLayers::Set({"Background", "Default", "UI", "UIParticles"}); }
  ~LayerSettersTest() override { SortingLayers::Reset(); }

  SceneObject* Child(SceneObject* parent, const char* name, bool drawn) {
    SceneObject* o = SceneObject::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    if (drawn) o->AddComponent<SpriteRenderer>();
    return o;
  }

  Engine engine;
};

}  // namespace

TEST_F(LayerSettersTest, RendererLayerReachesEveryDrawnObjectInTheHierarchyInactiveOnesIncluded) {
  SceneObject* model = SceneObject::Create("CharacterModel");
  model->AddComponent<SpriteRenderer>();
  SceneObject* torso = Child(model, "Torso", true);
  // The bone has no renderer but sits between two drawn objects, and the hat below it is inactive.
  // The hat's layer therefore shows that the walk passes through undrawn objects and also reaches
  // inactive ones.
  SceneObject* bone = Child(torso, "Bone", false);
  SceneObject* hat = Child(bone, "Hat", true);
  hat->SetActive(false);
  SceneObject* outside = SceneObject::Create("Outside");
  outside->AddComponent<SpriteRenderer>();

  Helpers::SetRendererLayerRecursive(*model, 17);
  EXPECT_EQ(model->layer(), 17);
  EXPECT_EQ(torso->layer(), 17);
  EXPECT_EQ(hat->layer(), 17);
  EXPECT_EQ(bone->layer(), 0) << "an object without a renderer keeps its layer";
  EXPECT_EQ(outside->layer(), 0);
}

TEST_F(LayerSettersTest, ALayerOutsideTheRangeChangesNothingAndSaysSo) {
  SceneObject* model = SceneObject::Create("CharacterModel");
  model->AddComponent<SpriteRenderer>();
  // Layer 5 differs from the starting layer 0, so a refused call that reset the layer would be
  // noticed too.
  model->SetLayer(5);
  // These are the nearest values outside the range on either side, which runs from 0 to 31.
  for (const int bad : {-1, 32}) {
    LogCapture log;
    Helpers::SetRendererLayerRecursive(*model, bad);
    EXPECT_EQ(model->layer(), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Can't put renderers on layer " + std::to_string(bad) + ": layers are 0 to 31"));
  }
}

TEST_F(LayerSettersTest, ParticleSortingLayerIsSetOnStartAndAnUnknownNameIsRefused) {
  const struct {
    const char* layer;
    const char* expected;
  } cases[] = {{"UIParticles", "UIParticles"}, {"Background", "Background"}, {"NoSuchLayer", "Default"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layer);
    LogCapture log;
    SceneObject* object = SceneObject::Create("Sparkles");
    object->AddComponent<ParticleSystem>();
    object->AddComponent<ParticleRenderer>();
    object->AddComponent<SetParticleSortingLayer>()->sortingLayerName = c.layer;
    // The component applies the name when it starts, which happens in this step, so the name must
    // be set before it.
    engine.Step(0.02f);
    EXPECT_EQ(object->GetComponent<ParticleRenderer>()->sortingLayerName, c.expected);
    // The two sides agree when a known name logs no error and the unknown one logs at least one.
    EXPECT_EQ(log.Messages(LogLevel::Error).empty(), std::string(c.layer) != "NoSuchLayer");
  }
}
