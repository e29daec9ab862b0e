// The shipped cast: every character and accessory of the start scene's libraries, loaded from the
// content folder and checked the way the run, the menus and the shop will use them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/app/application.h"
#include "engine/content/scene_manager.h"
#include "engine/content/template_library.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/character/character.h"
#include "game/character/character_accessories.h"
#include "game/frame/data_manager.h"
#include "game/frame/loader.h"

using namespace engine;
using RuraDARizoravor::Data::DataManager;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Accessories hold one position entry per character id, so raising this count means extending the
// position list of every accessory too.
constexpr int kCharacterIds = 7;  // AD to DODU

// Starts inside out, with min at 1e9 and max at -1e9, so the first point added sets both corners.
// A box of one point has size zero but is not empty.
struct Box {
  Vec2 min{1e9f}, max{-1e9f};
  void Add(Vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Add(const Box& b) {
    // An empty box has to be skipped: adding its inverted corners would stretch this one from -1e9
    // to 1e9.
    if (b.Empty()) return;
    Add(b.min);
    Add(b.max);
  }
  bool Empty() const { return min.x > max.x; }
  Vec2 Size() const { return max - min; }
  bool Overlaps(const Box& b) const {
    // The comparisons are strict, so boxes that only share an edge do not overlap.
    return min.x < b.max.x && b.min.x < max.x && min.y < b.max.y && b.min.y < max.y;
  }
};

// Where a renderer's sprite lies in the world.
Box WorldBox(const SpriteRenderer& renderer) {
  Box box;
  // Without a sprite the result is an empty box, which Add ignores when boxes are joined.
  if (!renderer.sprite) return box;
  const Vec2 lo = renderer.sprite->BoundsMin(), hi = renderer.sprite->BoundsMax();
  const Transform& t = renderer.sceneObject().transform();
  // All four corners are needed because the renderer may be turned. For a unit square turned by 45
  // degrees, the corners lo and hi land one above the other and would give a width of 0 instead of
  // about 1.41.
  for (const Vec2 corner : {lo, hi, Vec2(lo.x, hi.y), Vec2(hi.x, lo.y)}) {
    const Vec3 p = t.TransformPoint(Vec3(corner, 0.0f));
    box.Add(Vec2(p.x, p.y));
  }
  return box;
}

Box WorldBoxOfAll(SceneObject& root) {
  Box box;
  for (const SpriteRenderer* r : root.GetComponentsInChildren<SpriteRenderer>(true)) box.Add(WorldBox(*r));
  return box;
}

// The body part's own look: the renderer that shows the part itself, beside its accessory slot.
const SpriteRenderer* LookOf(const Character& character, const BodyParts& part) {
  // Goes from the accessory slot up to its parent, then looks among the parent's children for one
  // whose name ends in " Look", leaving out the slot itself. The result is null when no such child
  // exists or it has no renderer, so the naming in the content matters.
  Transform* partNode = part.bodyPartTransform->transform().parent();
  if (&partNode->sceneObject() == &character.sceneObject()) partNode = &character.sceneObject().transform();
  for (int i = 0; i < partNode->childCount(); ++i) {
    SceneObject& child = partNode->GetChild(i)->sceneObject();
    if (&child != part.bodyPartTransform.get() && child.name().ends_with(" Look"))
      return child.GetComponent<SpriteRenderer>();
  }
  return nullptr;
}

// Returns the first part of that kind, or null. The pointer leads into the character's own list,
// so it lasts no longer than that character and must be looked up again for a copy.
const BodyParts* PartFor(const Character& character, AccessoryParent kind) {
  for (const BodyParts& part : character.bodyParts)
    if (part.accessoryParent == kind) return &part;
  return nullptr;
}

// A scale of 0 in x marks an accessory as not made for a character. The index is not checked here,
// so the list has to cover the character's id; the accessory test asserts its length before
// calling this.
bool Fits(const CharacterAccessories& accessory, const Character& character) {
  return accessory.accessoriesPositionData[static_cast<size_t>(character.characterID)].scale.x != 0.0f;
}

// Loads each entry of the templates folder by its file stem and keeps those whose root has the
// component. Any kind other than "Character" is taken as accessories. The names returned are those
// of the objects, not the files, to match what the library check collects.
std::vector<std::string> TemplatesWith(const char* componentKind) {
  std::vector<std::string> names;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(NIMBORA_CONTENT_DIR) + "/templates")) {
    SceneObject& original = LoadTemplate(entry.path().stem().string());
    const bool has = std::string(componentKind) == "Character"
                         ? original.GetComponent<Character>() != nullptr
                         : original.GetComponent<CharacterAccessories>() != nullptr;
    if (has) names.push_back(original.name());
  }
  return names;
}

// The shipped content with its start scene open, so the data manager has filled its databases.
class CastTest : public ::testing::Test {
 protected:
  // The content path is shared by the whole process, so the old one is kept and the destructor
  // puts it back, along with the loader's readiness check, for the tests that follow.
  CastTest() : m_previous(Application::StreamingContentPath()) {
    Application::SetStreamingContentPath(NIMBORA_CONTENT_DIR);
  }
  ~CastTest() override {
    Loader::s_ContentReady = &Loader::PackagedContentLoaded;
    Application::SetStreamingContentPath(m_previous);
  }

  void SetUp() override {
    // Only the start scene's data is looked at: its loader stays on the start screen.
    Loader::s_ContentReady = [] { return false; };
    SceneManager::Get().LoadScene("Start");
    engine.Step(kFrame);
    data = DataManager::Instance();
    // A fatal failure in SetUp keeps the test body from running, so the accessors below can use
    // data without a check.
    ASSERT_NE(data, nullptr);
  }

  const std::vector<Ref<Character>>& Characters() const { return data->characterLibrary.characters; }
  const std::vector<Ref<CharacterAccessories>>& Accessories() const {
    return data->accessoriesLibrary.characterAccessories;
  }

  // A copy of the character standing still, its root held where it is as the run's spring holds it.
  Character& Place(const Character& original, Vec3 at) {
    // Works on a copy so that the library's original keeps its pose and accessories for later
    // tests. Callers destroy the copy and step a frame when done with it.
    SceneObject* copy = Instantiate(original.sceneObject(), at, IdentityRotation());
    // A kinematic body is not moved by gravity, so the root stays put while the limbs hang from
    // it. Otherwise the whole model would fall during the checks.
    copy->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    return *copy->GetComponent<Character>();
  }

  std::string m_previous;
  Engine engine;
  DataManager* data = nullptr;
};

}  // namespace

TEST_F(CastTest, TheLibrariesListEveryCharacterAndAccessoryOnceWithAdFirstAndFree) {
  ASSERT_GE(Characters().size(), 7u);
  ASSERT_GE(Accessories().size(), 10u);
  ASSERT_TRUE(Characters().front());
  EXPECT_EQ(Characters().front()->characterName, "Ad") << "the character of a first start";
  EXPECT_EQ(Characters().front()->cost, 0);
  EXPECT_LE(Characters().front()->premiumCost, 0);

  std::set<std::string> names;
  std::set<int> ids;
  for (const Ref<Character>& c : Characters()) {
    ASSERT_TRUE(c);
    // The second value of insert is false when the entry was already there, which is how
    // duplicates show up here and below.
    EXPECT_TRUE(names.insert(c->characterName).second) << "twice: " << c->characterName;
    EXPECT_TRUE(ids.insert(static_cast<int>(c->characterID)).second) << c->characterName << " shares its id";
    // Either currency is enough for a price; only the first character is let off.
    if (c->characterName != "Ad") {
      EXPECT_TRUE(c->cost > 0 || c->premiumCost > 0) << c->characterName << " is free";
    }
  }
  // Ids were found to be distinct above, so this also fixes the number of characters at seven: an
  // eighth would need a new id.
  EXPECT_EQ(ids.size(), static_cast<size_t>(kCharacterIds)) << "one character per CharacterID";
  std::set<std::string> accessoryNames;
  for (const Ref<CharacterAccessories>& a : Accessories()) {
    ASSERT_TRUE(a);
    EXPECT_TRUE(accessoryNames.insert(a->accessoryName).second) << "twice: " << a->accessoryName;
    EXPECT_TRUE(a->cost > 0 || a->premiumCost > 0) << a->accessoryName << " has no price";
  }

  // Nothing of the cast is left out of the libraries (it would never be seen or sold).
  std::set<std::string> listed, listedAccessories;
  for (const Ref<Character>& c : Characters()) listed.insert(c->sceneObject().name());
  for (const Ref<CharacterAccessories>& a : Accessories()) listedAccessories.insert(a->sceneObject().name());
  // The check runs from the folder back to the libraries, because a template missing from a
  // library cannot be noticed by walking the library itself.
  for (const std::string& name : TemplatesWith("Character")) EXPECT_TRUE(listed.count(name)) << name;
  for (const std::string& name : TemplatesWith("CharacterAccessories"))
    EXPECT_TRUE(listedAccessories.count(name)) << name;

  EXPECT_EQ(data->themeLibrary.themes.size(), 2u) << "the themes stay listed";
  ASSERT_NE(data->AccessoriesDatabase(), nullptr);
  EXPECT_EQ(data->AccessoriesDatabase()->DictionaryInt()->size(), Accessories().size());
}

TEST_F(CastTest, EveryCharacterHasAHingedBodyAnIconItsSoundsAndAccessoryParts) {
  for (const Ref<Character>& c : Characters()) {
    SCOPED_TRACE(c->characterName);
    const SceneObject& root = c->sceneObject();
    // Asserted first because front() on an empty list is undefined.
    ASSERT_FALSE(c->rigidbodys.empty());
    EXPECT_EQ(c->rigidbodys.front().get(), root.GetComponent<Rigidbody2D>())
        << "the spring holds the root body";
    EXPECT_NE(root.GetComponent<Collider2D>(), nullptr) << "the root carries the hit collider";
    EXPECT_GE(c->rigidbodys.size(), 5u) << "a head and four limbs at least";
    // Collecting the character's bodies first lets each hinge be checked for staying inside it: a
    // hinge with no connected body, or with one from another object, is not in the set.
    std::set<const Rigidbody2D*> bodies;
    for (const Ref<Rigidbody2D>& body : c->rigidbodys) bodies.insert(body.get());
    // Starts at 1 because entry 0 is the root, which the spring holds and which hangs on nothing.
    for (size_t i = 1; i < c->rigidbodys.size(); ++i) {
      const SceneObject& part = c->rigidbodys[i]->sceneObject();
      SCOPED_TRACE(part.name());
      const auto* hinge = part.GetComponent<HingeJoint2D>();
      ASSERT_NE(hinge, nullptr) << "every part but the root hangs on a hinge";
      EXPECT_TRUE(bodies.count(hinge->connectedBody.get())) << "hinged to a body of the same character";
      EXPECT_TRUE(hinge->useLimits);
      EXPECT_LT(hinge->limits.min, hinge->limits.max);
      EXPECT_NE(part.GetComponent<Collider2D>(), nullptr) << "a body needs a shape to turn";
    }
    ASSERT_TRUE(c->icon);
    for (const auto& [clip, what] :
         {std::pair{c->hitSound, "hit"}, {c->deathSound, "death"}, {c->jumpSound, "jump"}}) {
      ASSERT_TRUE(clip) << what;
      EXPECT_GT(clip->length(), 0.05f) << what;
      EXPECT_LT(clip->length(), 2.0f) << what;
    }
    std::set<AccessoryParent> kinds;
    for (const BodyParts& part : c->bodyParts) {
      ASSERT_TRUE(part.bodyPartTransform);
      EXPECT_NE(part.bodyPartTransform->GetComponent<SpriteRenderer>(), nullptr)
          << "shows the worn accessory";
      EXPECT_NE(LookOf(*c, part), nullptr) << part.bodyPartTransform->name() << " sits on a visible part";
      kinds.insert(part.accessoryParent);
    }
    // The set counts kinds, not parts: two left hands and no right foot would give 3 and fail.
    EXPECT_EQ(kinds.size(), 4u) << "head, torso, left hand and right foot";
  }
}

// In a run the diver is small on screen, so the figure is drawn about a third larger than the
// bodies the physics moves. Only the looks grow: a body, collider or joint that changed would make
// every run play differently.
TEST_F(CastTest, EveryCharacterIsDrawnAboutAThirdLargerThanItsTwoAndAHalfUnitWideBodies) {
  for (const Ref<Character>& c : Characters()) {
    SCOPED_TRACE(c->characterName);
    Character& model = Place(*c, Vec3(0.0f));
    const Transform& root = model.sceneObject().transform();
    for (const Collider2D* collider : model.sceneObject().GetComponentsInChildren<Collider2D>(true)) {
      const Vec3 scale = collider->sceneObject().transform().lossyScale();
      EXPECT_NEAR(scale.x, 1.0f, 1e-5f) << collider->sceneObject().name() << "'s collider is resized";
      EXPECT_NEAR(scale.y, 1.0f, 1e-5f) << collider->sceneObject().name() << "'s collider is resized";
    }
    std::vector<SpriteRenderer*> looks;
    for (SpriteRenderer* r : model.sceneObject().GetComponentsInChildren<SpriteRenderer>(true)) {
      SceneObject& drawn = r->sceneObject();
      if (!drawn.name().ends_with(" Look")) continue;
      looks.push_back(r);
      EXPECT_EQ(drawn.GetComponent<Collider2D>(), nullptr) << drawn.name();
      EXPECT_EQ(drawn.GetComponent<Rigidbody2D>(), nullptr) << drawn.name();
      EXPECT_EQ(drawn.GetComponent<Joint2D>(), nullptr) << drawn.name();
    }
    ASSERT_EQ(looks.size(), 6u) << "torso, head, two arms and two legs";

    const Box drawn = WorldBoxOfAll(model.sceneObject());
    // The figure the bodies were made for: every look at its part's own place and size.
    std::vector<std::pair<Vec3, Vec3>> shipped;
    for (SpriteRenderer* r : looks) {
      Transform& t = r->sceneObject().transform();
      shipped.emplace_back(t.localPosition(), t.localScale());
      t.SetLocalPosition(Vec3(0.0f));
      t.SetLocalScale(Vec3(1.0f));
    }
    Box bodies;
    for (const SpriteRenderer* r : looks) bodies.Add(WorldBox(*r));
    EXPECT_GE(bodies.Size().x, 2.0f);
    EXPECT_LE(bodies.Size().x, 2.7f) << "the shaft's gaps are made for 2.5";
    EXPECT_LE(bodies.Size().y, 4.5f);

    const float enlarged = drawn.Size().y / bodies.Size().y;
    EXPECT_GE(enlarged, 1.3f) << "the face does not read in a run";
    EXPECT_LE(enlarged, 1.4f);
    // Limbs and head stay on the torso: each part is drawn where the whole figure, enlarged about
    // the root, puts it.
    for (size_t i = 0; i < looks.size(); ++i) {
      Transform& t = looks[i]->sceneObject().transform();
      const Vec3 part = t.position() - root.position();
      t.SetLocalPosition(shipped[i].first);
      t.SetLocalScale(shipped[i].second);
      SCOPED_TRACE(t.sceneObject().name());
      EXPECT_NEAR(shipped[i].second.x, enlarged, 0.02f);
      EXPECT_NEAR(shipped[i].second.y, enlarged, 0.02f);
      const Vec3 drawnAt = t.position() - root.position();
      EXPECT_NEAR(drawnAt.x, part.x * enlarged, 0.02f) << "comes off the body";
      EXPECT_NEAR(drawnAt.y, part.y * enlarged, 0.02f) << "comes off the body";
    }
    Destroy(&model.sceneObject());
    engine.Step(kFrame);
  }
}

TEST_F(CastTest, BodiesKeepTheirShapeWhileTheRootIsHeldAndSwungSideways) {
  for (const Ref<Character>& c : Characters()) {
    SCOPED_TRACE(c->characterName);
    Character& model = Place(*c, Vec3(0.0f, 30.0f, 0.0f));
    // Offsets from the root are taken at rest, in the order of the body list, so entry i can be
    // compared with the same body after the swing.
    std::vector<Vec3> offsets;
    for (const Ref<Rigidbody2D>& body : model.rigidbodys)
      offsets.push_back(body->sceneObject().transform().position() -
                        model.sceneObject().transform().position());
    auto* root = model.sceneObject().GetComponent<Rigidbody2D>();
    // Steering: a second to one side, a second to the other, then a second held still.
    float swing = 0.0f;  // the largest hinge angle seen: the limbs move, they are not painted on
    // At 60 frames of 1/60 s, 12 units a second carries the root 12 units out and then 12 back.
    // The last second without movement lets the limbs settle before their offsets are compared.
    for (const float speed : {12.0f, -12.0f, 0.0f}) {
      root->SetVelocity({speed, 0.0f});
      for (int frame = 0; frame < 60; ++frame) {
        engine.Step(kFrame);
        // The angle is sampled on every frame because the limbs may be back near rest by the end.
        // The root has no hinge and is passed over.
        for (const Ref<Rigidbody2D>& body : model.rigidbodys)
          if (const auto* hinge = body->sceneObject().GetComponent<HingeJoint2D>())
            swing = std::max(swing, std::abs(hinge->jointAngle()));
      }
    }
    EXPECT_GT(swing, 2.0f);
    for (size_t i = 0; i < model.rigidbodys.size(); ++i) {
      const Transform& part = model.rigidbodys[i]->sceneObject().transform();
      const Vec3 offset = part.position() - model.sceneObject().transform().position();
      // Both offsets are relative to the root, so the distance it travelled does not count, only
      // how far a part moved against it.
      EXPECT_LT(glm::length(offset - offsets[i]), 0.6f) << part.sceneObject().name() << " came loose";
      if (const auto* hinge = part.sceneObject().GetComponent<HingeJoint2D>()) {
        // Joints can give a little past their limits while the solver works, so 3 degrees are
        // allowed on each side: limits of -20 and 20 would accept -23 to 23.
        EXPECT_GE(hinge->jointAngle(), hinge->limits.min - 3.0f) << part.sceneObject().name();
        EXPECT_LE(hinge->jointAngle(), hinge->limits.max + 3.0f) << part.sceneObject().name();
      }
    }
    Destroy(&model.sceneObject());
    engine.Step(kFrame);
  }
}

TEST_F(CastTest, AnimatorsPlayHitAndAgonyOnTheBodyAndReturnToTheFall) {
  for (const Ref<Character>& c : Characters()) {
    SCOPED_TRACE(c->characterName);
    ASSERT_TRUE(c->animator);
    ASSERT_TRUE(c->animator->controller);
    // Setting a trigger relies on its exact name, so both have to exist in the controller and be
    // triggers, not some other parameter type.
    for (const char* trigger : {"Agony", "Hit"}) {
      const auto& params = c->animator->controller->parameters;
      const auto found = std::find_if(params.begin(), params.end(),
                                      [&](const AnimatorParameter& p) { return p.name == trigger; });
      ASSERT_NE(found, params.end()) << trigger;
      EXPECT_EQ(found->type, AnimatorParameterType::Trigger) << trigger;
    }
    Character& model = Place(*c, Vec3(0.0f));
    // One frame lets the animator settle into its starting state, which is then taken as the fall,
    // so the test does not depend on what a character's state is called.
    engine.Step(kFrame);
    Animator& animator = *model.animator;
    // Kept as a copy, because the animator goes through other states before the name is compared
    // again.
    const std::string fall(*animator.GetCurrentAnimatorStateInfo().name);

    animator.SetTrigger("Hit");
    engine.StepFrames(3, kFrame);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Hit"));
    // The flash reaches the torso: the clip's paths match the body's parts.
    const auto* torso =
        model.sceneObject().transform().Find("Torso Look")->sceneObject().GetComponent<SpriteRenderer>();
    // Three frames are 0.05 s into the hit, when the flash must already have pulled green down
    // from its normal 1. The colour is read from the torso because a clip can play without
    // reaching any part.
    EXPECT_LT(torso->color.g, 0.9f);
    // A full second is allowed for the clip to finish and the animator to find its own way back,
    // with no further trigger.
    engine.StepFrames(60, kFrame);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName(fall));
    EXPECT_NEAR(torso->color.g, 1.0f, 1e-3f) << "the flash ends";

    animator.SetTrigger("Agony");
    engine.StepFrames(6, kFrame);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Agony"));
    const Transform& head =
        model.sceneObject().transform().Find("Head")->Find("Head Look")->sceneObject().transform();
    // An angle may be reported between 0 and 360, so a turn of -2 degrees could read as 358. The
    // sine makes both about -0.035, and its size passes 0.03, which is a turn of roughly 1.7
    // degrees.
    EXPECT_GT(std::abs(std::sin(glm::radians(head.localEulerAngles().z))), 0.03f) << "the head shivers";
    engine.StepFrames(60, kFrame);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName(fall));
    Destroy(&model.sceneObject());
    engine.Step(kFrame);
  }
}

TEST_F(CastTest, EveryAccessoryHasAPlaceForEachCharacterAndSitsOnThePartItIsWornOn) {
  for (const Ref<CharacterAccessories>& a : Accessories()) {
    SCOPED_TRACE(a->accessoryName);
    ASSERT_EQ(a->accessoriesPositionData.size(), static_cast<size_t>(kCharacterIds));
    ASSERT_TRUE(a->accessoryIcon);
    const auto* picture = a->sceneObject().GetComponent<SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->sprite);
    int wearers = 0;
    for (const Ref<Character>& c : Characters()) {
      SCOPED_TRACE(c->characterName);
      const bool listed =
          std::any_of(c->accessories.begin(), c->accessories.end(),
                      [&](const Ref<CharacterAccessories>& own) { return own.get() == a.get(); });
      EXPECT_EQ(listed, Fits(*a, *c)) << "a character's own accessories are those that fit it";
      if (!Fits(*a, *c)) continue;
      ++wearers;
      Character& model = Place(*c, Vec3(0.0f));
      model.SetupAccesory(*a);
      const BodyParts* wornOn = PartFor(model, a->accessoryParent);
      ASSERT_NE(wornOn, nullptr) << "the character has no part to wear it on";
      auto* shown = wornOn->bodyPartTransform->GetComponent<SpriteRenderer>();
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->sprite, picture->sprite) << "the part shows the accessory's picture";
      const PositionData& at = a->accessoriesPositionData[static_cast<size_t>(c->characterID)];
      EXPECT_GT(at.scale.y, 0.4f);
      EXPECT_LT(at.scale.x, 2.6f);
      const Box worn = WorldBox(*shown);
      const Box part = WorldBox(*LookOf(model, *PartFor(model, a->accessoryParent)));
      EXPECT_TRUE(worn.Overlaps(part)) << "floats off its part";
      const Box body = WorldBoxOfAll(model.sceneObject());
      EXPECT_LT(body.Size().x, 5.0f) << "sticks far out";
      Destroy(&model.sceneObject());
      engine.Step(kFrame);
    }
    EXPECT_GT(wearers, 0);
  }
  // The shop needs the first character to have accessories of its own.
  EXPECT_FALSE(Characters().front()->accessories.empty());
}
