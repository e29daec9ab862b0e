/*
 * Loads sound scenes and templates and compares the resulting objects with their text. The tests
 * go from plain properties, through references between objects and to templates, to templates
 * placed as copies with changes of their own. Each writes its files, creates an Engine, loads by
 * name and then looks objects up by name or position. The recurring rule is that a reference ends
 * at the right object: the cached template when written with '@' or a template key, and the copy's
 * own child when it pointed inside the template that was copied.
 */
#include <gtest/gtest.h>

#include "engine/content/scene_manager.h"
#include "engine/content/template_library.h"
#include "engine/core/engine.h"
#include "support/temp_content.h"
#include "test_components.h"

using namespace engine;
using content_test::Holder;
using content_test::WakeProbe;
using test::TempContent;

namespace {

// Children keep the order of the file, so the index is the position in the "children" list. It
// must be in range, as nothing is checked here.
SceneObject* Child(SceneObject* parent, int index) {
  return &parent->transform().GetChild(index)->sceneObject();
}

}  // namespace

TEST(ObjectLoading, ReadsNameTagLayerActivityAndPlacement) {
  TempContent content;
  content.Write("layers.json", R"({"9": "Obstacle"})");
  content.Scene("Level", R"({"objects": [
    {"name": "Rock", "tag": "Enemy", "layer": "Obstacle", "position": [1, 2], "rotation": 90, "scale": 2,
     "children": [{"name": "Shard", "layer": 3, "active": false, "position": [0, 1, 5], "rotation": [0, 0, 45],
                   "scale": [1, 3]}]}
  ]})");
  Engine engine;
  SceneManager::Get().LoadScene("Level");

  SceneObject* rock = SceneObject::Find("Rock");
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(rock->scene()->name(), "Level");
  EXPECT_EQ(rock->tag(), "Enemy");
  EXPECT_EQ(rock->layer(), 9);
  // Missing numbers are filled in by kind: a position of [1, 2] gets z = 0, while a scale of [1,
  // 3] gets z = 1, since a zero would flatten the object. A single scale of 2 means 2 on all three
  // axes.
  EXPECT_EQ(rock->transform().localPosition(), Vec3(1, 2, 0));
  // A single rotation number is the angle about z. Angles are compared with a tolerance because
  // they may not survive conversion exactly.
  EXPECT_NEAR(rock->transform().localEulerAngles().z, 90.0f, 1e-3f);
  EXPECT_EQ(rock->transform().localScale(), Vec3(2, 2, 2));
  SceneObject* shard = Child(rock, 0);
  EXPECT_EQ(shard->name(), "Shard");
  // The layer may be given as a number, with no entry in layers.json needed.
  EXPECT_EQ(shard->layer(), 3);
  EXPECT_FALSE(shard->activeSelf());
  EXPECT_EQ(shard->transform().localPosition(), Vec3(0, 1, 5));
  EXPECT_NEAR(shard->transform().localEulerAngles().z, 45.0f, 1e-3f);
  EXPECT_EQ(shard->transform().localScale(), Vec3(1, 3, 1));
}

TEST(ObjectLoading, ReferencesMayPointForwardAndFieldsAreSetBeforeAwake) {
  TempContent content;
  content.Scene("Level", R"({"objects": [
    {"name": "First", "components": [
      {"type": "test.Holder", "fields": {"target": "Second/Inner", "peer": "Second", "list": ["Second", "First"]}},
      {"type": "test.WakeProbe", "fields": {"count": 7, "target": "Second/Inner"}}]},
    {"name": "Second", "components": [{"type": "test.Holder", "enabled": false, "fields": {"count": 3}}],
     "children": [{"name": "Inner"}]}
  ]})");
  Engine engine;
  SceneManager::Get().LoadScene("Level");

  SceneObject* first = SceneObject::Find("First");
  SceneObject* second = SceneObject::Find("Second");
  ASSERT_TRUE(first && second);
  auto* holder = first->GetComponent<Holder>();
  // First names Second/Inner before the file has reached Second, so a reference cannot be resolved
  // while its own object is being read.
  EXPECT_EQ(holder->target.get(), Child(second, 0));
  // A reference to a component is written as the path of its object; the field's type decides
  // which component is meant.
  EXPECT_EQ(holder->peer.get(), second->GetComponent<Holder>());
  EXPECT_EQ(holder->list, (std::vector<Ref<SceneObject>>{second, first}));
  // A disabled component still gets its fields and can still be referred to.
  EXPECT_EQ(second->GetComponent<Holder>()->count, 3);
  EXPECT_FALSE(second->GetComponent<Holder>()->enabled());
  auto* probe = first->GetComponent<WakeProbe>();
  // The probe recorded these values in its Awake. Waking an object before its fields and
  // references are set would show the defaults here.
  EXPECT_EQ(probe->countAtAwake, 7);
  EXPECT_TRUE(probe->targetAtAwake);
}

TEST(ObjectLoading, TemplateReferencesNameTheCachedTemplateInEveryForm) {
  TempContent content;
  content.Template("Coin", R"({"name": "Coin", "layer": 0, "children": [{"name": "Sprite"}]})");
  content.Scene("Level", R"({"objects": [
    {"name": "Spawner", "components": [
      {"type": "test.Holder", "fields": {"target": "@Coin", "list": ["@Coin/Sprite", {"template": "Coin"},
                                                                     {"template": "Coin", "path": "Sprite"}]}}]}
  ]})");
  Engine engine;
  SceneManager::Get().LoadScene("Level");

  SceneObject& coin = LoadTemplate("Coin");
  EXPECT_TRUE(coin.IsTemplate());
  // A template is never active in the hierarchy, which keeps it from taking part in the game as if
  // it had been placed.
  EXPECT_FALSE(coin.activeInHierarchy());
  SceneObject* sprite = Child(&coin, 0);
  auto* holder = SceneObject::Find("Spawner")->GetComponent<Holder>();
  EXPECT_EQ(holder->target.get(), &coin);
  // The path after the template's name starts below its root: "@Coin/Sprite" and {"template":
  // "Coin", "path": "Sprite"} give the same child. A path without a template, as in scenes, starts
  // with the root's name instead.
  EXPECT_EQ(holder->list, (std::vector<Ref<SceneObject>>{sprite, &coin, sprite}));
  EXPECT_EQ(&LoadTemplate("Coin"), &coin);  // loaded once
}

TEST(ObjectLoading, PlacedTemplateIsARealCopyWithInnerReferencesInsideIt) {
  TempContent content;
  content.Template("Marker", R"({"name": "Marker"})");
  content.Template("Pair", R"({"name": "Pair", "position": [0, 1], "components": [
      {"type": "test.Holder", "fields": {"count": 4, "target": "Pair/Left", "peer": "Pair/Right",
                                         "list": ["@Marker"]}}],
    "children": [{"name": "Left"}, {"name": "Right", "components": [{"type": "test.Holder"}]}]})");
  content.Scene("Level", R"({"objects": [
    {"template": "Pair"},
    {"template": "Pair", "name": "Moved", "position": [5, 6], "active": false,
     "components": [{"type": "test.WakeProbe", "fields": {"target": "Moved/Left"}}],
     "children": [{"name": "Extra"}]},
    {"name": "User", "components": [{"type": "test.Holder", "fields": {"target": "Moved/Right"}}]}
  ]})");
  Engine engine;
  SceneManager::Get().LoadScene("Level");

  SceneObject& original = LoadTemplate("Pair");
  // The roots come in file order: the plain copy, the changed copy, then User.
  const std::vector<SceneObject*> roots = SceneManager::Get().GetActiveScene()->GetRootObjects();
  ASSERT_EQ(roots.size(), 3u);
  SceneObject* plain = roots[0];
  SceneObject* moved = roots[1];
  EXPECT_EQ(plain->name(), "Pair");
  // Without an entry of its own, the copy keeps the template's position; Moved replaces it with
  // [5, 6].
  EXPECT_EQ(plain->transform().localPosition(), Vec3(0, 1, 0));
  EXPECT_TRUE(plain->activeInHierarchy());
  EXPECT_EQ(moved->name(), "Moved");
  EXPECT_EQ(moved->transform().localPosition(), Vec3(5, 6, 0));
  EXPECT_FALSE(moved->activeSelf());
  // Children listed where the template is placed are added after the template's own, so Left and
  // Right keep indices 0 and 1 and Extra gets 2.
  ASSERT_EQ(moved->children().size(), 3u);
  EXPECT_EQ(Child(moved, 2)->name(), "Extra");

  for (SceneObject* copy : {plain, moved}) {
    auto* holder = copy->GetComponent<Holder>();
    EXPECT_EQ(holder->count, 4);
    // The template wrote this as "Pair/Left", yet in the copy renamed Moved it must lead to
    // Moved's own child. References inside the template therefore follow the copied objects and
    // are not looked up again by name.
    EXPECT_EQ(holder->target.get(), Child(copy, 0)) << copy->name();
    EXPECT_EQ(holder->peer.get(), Child(copy, 1)->GetComponent<Holder>()) << copy->name();
    // Marker lies outside the copied template, so this reference is not redirected and both copies
    // share the cached template.
    EXPECT_EQ(holder->list, (std::vector<Ref<SceneObject>>{&LoadTemplate("Marker")})) << copy->name();
  }
  // References written in the scene use the new name, Moved, even from a component added to the
  // copy itself.
  EXPECT_EQ(moved->GetComponent<WakeProbe>()->target.get(), Child(moved, 0));
  EXPECT_EQ(SceneObject::Find("User")->GetComponent<Holder>()->target.get(), Child(moved, 1));
  // The template itself still points into itself.
  EXPECT_EQ(original.GetComponent<Holder>()->target.get(), Child(&original, 0));
}

TEST(ObjectLoading, TemplateMayReferToItselfAndToTemplatesThatReferBack) {
  TempContent content;
  content.Template("Spawner", R"({"name": "Spawner", "components": [
      {"type": "test.Holder", "fields": {"target": "@Spawner", "list": ["@Partner"]}}]})");
  content.Template("Partner", R"({"name": "Partner", "components": [
      {"type": "test.Holder", "fields": {"target": "@Spawner"}}]})");
  Engine engine;
  // Loading Spawner meets "@Partner", and Partner refers back to Spawner while that is still being
  // built. The reference has to be given the unfinished object, because starting a second load
  // would never end.
  SceneObject& spawner = LoadTemplate("Spawner");
  SceneObject& partner = LoadTemplate("Partner");
  EXPECT_EQ(spawner.GetComponent<Holder>()->target.get(), &spawner);
  EXPECT_EQ(spawner.GetComponent<Holder>()->list.at(0).get(), &partner);
  EXPECT_EQ(partner.GetComponent<Holder>()->target.get(), &spawner);
  EXPECT_EQ(TemplateLibrary::Get().StateOf("Partner"), TemplateLibrary::State::Ready);
}

TEST(ObjectLoading, ObjectsMayBeBuiltWithoutAnyOpenScene) {
  TempContent content;
  content.Template("Inner", R"({"name": "Inner"})");
  content.Template("Outer", R"({"name": "Outer", "children": [{"template": "Inner"}]})");
  Engine engine;
  SceneObject& outer = LoadTemplate("Outer");
  EXPECT_EQ(outer.children().size(), 1u);
  // A template placed inside another becomes part of it, and so counts as a template and not as a
  // live object.
  EXPECT_TRUE(Child(&outer, 0)->IsTemplate());
  // Copying a template into another touches no scene.
  EXPECT_TRUE(engine.OpenScenes().empty());
}
