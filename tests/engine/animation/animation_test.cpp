/*
 * Drives the Animation component through the engine's frame steps and checks the pose it writes,
 * when it stops and what its events log. The fixture builds a Rock with a Body child that carries
 * a sprite, and gives the Rock a 0.4 s clip. Each test starts play by name, by default clip or by
 * activation, steps the engine by fixed amounts and reads the transform and colour back. Settings
 * that matter on activation are changed while the Rock is inactive.
 */
#include "engine/animation/animation.h"

#include <gtest/gtest.h>

#include "engine/content/asset_file.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"

using namespace engine;

namespace {

std::shared_ptr<AnimationClip> Clip(const char* name, const char* json) {
  AssetFileContext ctx("test");
  return AnimationClip::FromDescription(name, nlohmann::json::parse(json), ctx);
}

// A wobble of a child's height and the body's fade, as an obstacle's impact plays it.
constexpr const char* kWobble = R"({"length": 0.4, "curves": [
    {"path": "Body", "property": "position.y", "curve": [[0, 0, 5, 5], [0.4, 2, 5, 5]]},
    {"path": "Body", "property": "SpriteRenderer.color.a", "curve": [[0, 1, -2.5, -2.5], [0.4, 0, -2.5, -2.5]]},
    {"path": "Missing/Child", "property": "scale.x", "curve": [[0, 1]]}]})";

}  // namespace

class LegacyAnimationTest : public ::testing::Test {
 protected:
  LegacyAnimationTest() {
    root = SceneObject::Create("Rock");
    body = SceneObject::Create("Body");
    body->transform().SetParent(&root->transform(), false);
    sprite = body->AddComponent<SpriteRenderer>();
    // Inactive while the component is set up, because activation is the moment playAutomatically
    // is acted on.
    root->SetActive(false);
    anim = root->AddComponent<Animation>();
    anim->clip = Clip("wobble", kWobble);
    anim->playAutomatically = false;
    root->SetActive(true);
  }
  Engine engine;
  SceneObject* root;
  SceneObject* body;
  SpriteRenderer* sprite;
  Animation* anim;
};

TEST_F(LegacyAnimationTest, PlaysTheDefaultClipToItsEndAndStops) {
  EXPECT_FALSE(anim->isPlaying());
  ASSERT_TRUE(anim->Play());
  EXPECT_TRUE(anim->IsPlaying("wobble"));
  engine.Step(0.2f);
  // The height curve climbs 5 a second, so 0.2 s gives 1.0, while the fade falls 2.5 a second from
  // 1 to 0.5.
  EXPECT_NEAR(body->transform().localPosition().y, 1.0f, 1e-5);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5);
  engine.Step(0.1f);
  EXPECT_TRUE(anim->isPlaying());
  // The steps now add up to 0.4 s, the clip's full length.
  engine.Step(0.1f);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_NEAR(body->transform().localPosition().y, 2.0f, 1e-5) << "the last pose stays";
}

TEST_F(LegacyAnimationTest, SamplingAtTimeZeroResetsThePose) {
  anim->Play();
  // 0.3 s at 5 a second puts the body near 1.5, clear of the 1.0 checked next.
  engine.StepFrames(3, 0.1f);
  ASSERT_GT(body->transform().localPosition().y, 1.0f);
  anim->clip->SampleAnimation(*root, 0.0f);
  EXPECT_FLOAT_EQ(body->transform().localPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
}

TEST_F(LegacyAnimationTest, PlaysNamedClipsAndReportsUnknownOnes) {
  anim->clips.push_back(Clip("spin", R"({"length": 1, "loop": true,
      "curves": [{"property": "rotation.z", "curve": [[0, 0, 90, 90], [1, 90, 90, 90]]}]})"));
  EXPECT_FALSE(anim->Play("nothing"));
  ASSERT_TRUE(anim->Play("spin"));
  EXPECT_EQ(anim->clip->name, "wobble") << "the default clip stays";
  engine.StepFrames(5, 0.25f);  // 1.25 s into a looping clip
  EXPECT_TRUE(anim->IsPlaying("spin"));
  // 1.25 s wraps to 0.25 s in the 1 s loop, and 0.25 of 90 degrees is 22.5.
  EXPECT_NEAR(root->transform().localEulerAngles().z, 22.5f, 1e-3);
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(LegacyAnimationTest, PlaysAutomaticallyWhenEnabledAndFiresEvents) {
  LogCapture log;
  root->SetActive(false);
  anim->playAutomatically = true;
  // The event sits exactly on the clip's end, so it must fire on the step that also finishes the
  // clip.
  anim->clip = Clip("ping", R"({"length": 0.2, "events": [{"time": 0.2, "operation": "Nobody"}]})");
  root->SetActive(true);
  EXPECT_TRUE(anim->isPlaying());
  engine.Step(0.1f);
  EXPECT_TRUE(log.lines().empty());
  engine.Step(0.1f);
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{"Animation event 'Nobody' of clip 'ping' has no receiver"}));
}
