#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/app/application.h"
#include "engine/content/asset_file.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "support/temp_content.h"

using namespace engine;

class RenderSystemTest : public ::testing::Test {
 protected:
  // The list runs from back to front. It is set through a static call, so the destructor resets it
  // to keep these three names from reaching other tests.
  RenderSystemTest() { SortingLayers::Set({"Background", "Default", "Characters"}); }
  ~RenderSystemTest() override { SortingLayers::Reset(); }

  // The object's name doubles as the label that DrawOrder returns, so give each object in a test a
  // different one.
  SpriteRenderer* Add(const char* name, const char* layer, int order) {
    auto* r = SceneObject::Create(name)->AddComponent<SpriteRenderer>();
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  }
  // Reads the frame built by the latest step, so objects added since then do not show up until the
  // engine steps again.
  std::vector<std::string> DrawOrder() {
    std::vector<std::string> names;
    for (const DrawItem& d : engine.GetSystem<RenderSystem>().frame().items)
      names.push_back(d.renderer->name());
    return names;
  }

  // A member, so each test starts with an empty scene. Static calls such as SceneObject::Create
  // take no engine argument and rely on this one being alive.
  Engine engine;
};

// The layer outranks the order: sky comes first despite its 5, the highest order here. Inside
// Default, coinA with -1 precedes the two coins with 2, and that tie goes to coinB because it was
// enabled earlier.
TEST_F(RenderSystemTest, DrawsByLayerThenOrderThenEnableOrder) {
  Add("hero", "Characters", 0);
  Add("sky", "Background", 5);
  Add("coinB", "Default", 2);
  Add("coinA", "Default", -1);
  Add("coinC", "Default", 2);
  Add("hidden", "Default", 0)->SetEnabled(false);
  engine.Step(0.02f);
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"sky", "coinA", "coinB", "coinC", "hero"}));
  EXPECT_EQ(engine.GetSystem<RenderSystem>().headless().framesPresented(), 1);

  // This switches off the whole object rather than its renderer, and the next frame has to leave
  // it out just the same.
  SceneObject::Find("sky")->SetActive(false);
  engine.Step(0.02f);
  EXPECT_EQ(DrawOrder().front(), "coinA");
}

TEST_F(RenderSystemTest, KeysChangedBetweenFramesReorderTheNextFrame) {
  SpriteRenderer* a = Add("a", "Default", 0);
  Add("b", "Default", 1);
  engine.Step(0.02f);
  ASSERT_EQ(DrawOrder(), (std::vector<std::string>{"a", "b"}));
  a->sortingOrder = 2;
  Add("c", "Default", 1);  // enabled later, equal key: after b
  engine.Step(0.02f);
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"b", "c", "a"}));
  a->sortingLayerName = "Background";
  engine.Step(0.02f);
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"a", "b", "c"}));
}

// Foreground is not among the fixture's layers, so the sprite falls back to Default, which lies
// behind Characters. Three frames are stepped to show that the error is logged once and not again
// for each frame.
TEST_F(RenderSystemTest, UnknownSortingLayerDrawsInDefaultAndIsReportedOnce) {
  LogCapture log;
  Add("a", "Characters", 0);
  Add("lost", "Foreground", -5);
  engine.StepFrames(3, 0.02f);
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"lost", "a"}));
  EXPECT_EQ(log.Messages(LogLevel::Error),
            (std::vector<std::string>{"Unknown sorting layer 'Foreground', drawing in 'Default'"}));
}

TEST_F(RenderSystemTest, DestroyedRendererLeavesTheFrame) {
  SpriteRenderer* r = Add("gone", "Default", 0);
  engine.Step(0.02f);
  // Makes sure the renderer was in the frame at all; otherwise the check for an empty list below
  // would prove nothing.
  ASSERT_EQ(DrawOrder().size(), 1u);
  engine.DestroyImmediate(r->sceneObject());
  // No step comes in between: the existing frame itself must drop the renderer, or its items would
  // point at a destroyed object.
  EXPECT_TRUE(DrawOrder().empty());
}

// The ui camera is created first but has depth 5, so it must come after main with -1. Camera::Main
// goes by the tag, not by depth or creation order.
TEST_F(RenderSystemTest, CamerasInDepthOrderAndMainCameraByTag) {
  auto* ui = SceneObject::Create("ui")->AddComponent<Camera>();
  ui->depth = 5;
  // One bit per layer: 1 << 5 sets only bit 5, so layer 0 is not drawn. The main camera keeps its
  // default mask, which includes even layer 31, the top bit of 32.
  ui->cullingMask = 1 << 5;
  SceneObject* mainObject = SceneObject::Create("main");
  mainObject->SetTag("MainCamera");
  auto* main = mainObject->AddComponent<Camera>();
  main->depth = -1;
  engine.Step(0.02f);
  const auto& cameras = engine.GetSystem<RenderSystem>().frame().cameras;
  EXPECT_EQ(cameras, (std::vector<Camera*>{main, ui}));
  EXPECT_EQ(Camera::Main(), main);
  EXPECT_TRUE(ui->DrawsLayer(5));
  EXPECT_FALSE(ui->DrawsLayer(0));
  EXPECT_TRUE(main->DrawsLayer(31));
}

TEST_F(RenderSystemTest, CameraMapsViewportScreenAndWorld) {
  Application::SetScreenSize(1000, 2000);
  auto* camera = SceneObject::Create("cam")->AddComponent<Camera>();
  camera->orthographicSize = 10;
  camera->transform().SetPosition({3, 4, -10});
  EXPECT_FLOAT_EQ(camera->aspect(), 0.5f);
  const Vec3 corner = camera->ViewportToWorldPoint({1, 1, 10});
  EXPECT_FLOAT_EQ(corner.x, 8.0f);
  EXPECT_FLOAT_EQ(corner.y, 14.0f);
  const Vec3 screen = camera->WorldToScreenPoint({3, 4, 0});
  EXPECT_FLOAT_EQ(screen.x, 500.0f);
  EXPECT_FLOAT_EQ(screen.y, 1000.0f);
  const Vec3 back = camera->ScreenToWorldPoint({0, 0, 10});
  EXPECT_FLOAT_EQ(back.x, -2.0f);
  EXPECT_FLOAT_EQ(back.y, -6.0f);
  // Keeps the size chosen above from carrying over to later tests. The checks before it are all
  // EXPECT, so a failing one still lets this line run.
  Application::SetScreenSize(1080, 1920);
}

// The first call of material() gives the renderer its own copy of the shared material, and later
// calls return that same copy. Writing through it therefore leaves b and the shared asset
// unchanged, while the copy still carries the asset's name.
TEST_F(RenderSystemTest, ChangingARenderersMaterialLeavesTheSharedOneAlone) {
  auto shared = std::make_shared<Material>();
  shared->name = "line";
  auto whole = Texture::Solid("whole", Color::White());
  auto struck = Texture::Solid("struck", Color::Black());
  shared->mainTexture = whole;
  auto* a = SceneObject::Create("a")->AddComponent<LineRenderer>();
  auto* b = SceneObject::Create("b")->AddComponent<LineRenderer>();
  a->sharedMaterial = shared;
  b->sharedMaterial = shared;
  a->material()->mainTexture = struck;
  EXPECT_EQ(a->material()->mainTexture, struck);
  EXPECT_EQ(a->material(), a->material()) << "the copy is made once";
  // Read through sharedMaterial on purpose, since material() would give b a copy of its own.
  EXPECT_EQ(b->sharedMaterial->mainTexture, whole);
  EXPECT_EQ(shared->mainTexture, whole);
  EXPECT_EQ(a->material()->AssetName(), "line");

  // A material given as the renderer's own is changed in place, so both holders see it.
  auto effect = std::make_shared<Material>();
  b->SetMaterial(effect);
  b->material()->mainTexture = struck;
  EXPECT_EQ(effect->mainTexture, struck);
}

// With three points the valid indices are 0 to 2, so 3 and -1 are each refused with one error and
// change nothing. A negative count is treated as 0.
TEST_F(RenderSystemTest, LinePointsGrowShrinkAndRejectBadIndices) {
  LogCapture log;
  auto* line = SceneObject::Create("line")->AddComponent<LineRenderer>();
  line->SetPositionCount(3);
  line->SetPosition(2, {1, 2, 0});
  line->SetPosition(3, {9, 9, 9});
  line->SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(line->positionCount(), 3);
  EXPECT_EQ(line->GetPosition(2), Vec3(1, 2, 0));
  EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u);
  line->SetPositionCount(-4);
  EXPECT_EQ(line->positionCount(), 0);
  // Points are now relative to the object, so the world position adds the transform: 10 + 1 = 11
  // on x.
  line->useWorldSpace = false;
  line->transform().SetPosition({10, 0, 0});
  line->SetPositionCount(1);
  line->SetPosition(0, {1, 0, 0});
  EXPECT_EQ(line->WorldPosition(0), Vec3(11, 0, 0));
}

// Ids belong to names and are handed out here before an engine exists, so they stay valid across
// engines. The values belong to the engine: a name that was never set reads 0.
TEST(ShaderGlobalsTest, ValuesByNameAndIdAgreeAndBelongToOneEngine) {
  const int damage = Shader::PropertyToID("_DamageValue");
  EXPECT_EQ(damage, Shader::PropertyToID("_DamageValue"));
  EXPECT_NE(damage, Shader::PropertyToID("_BlinkingValue"));
  {
    Engine engine;
    EXPECT_EQ(Shader::GetGlobalFloat(damage), 0.0f);
    Shader::SetGlobalFloat("_DamageValue", 0.4f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(damage), 0.4f);
    Shader::SetGlobalFloat(damage, 0.8f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_DamageValue"), 0.8f);
  }
  // The engine of the inner block is gone, so its 0.8 must not show here although the id is the
  // same.
  Engine fresh;
  EXPECT_EQ(Shader::GetGlobalFloat(damage), 0.0f);
}

// Each tint moves red, green and blue by the global value, limited to 0..1, times the tint's
// alpha. With damage 0.5 red goes 0.2 + 0.8 * 0.5 = 0.6; with blink 1 and tint alpha 0.5 green
// goes 0.4 + 0.6 * 0.5 = 0.7. The list order matters: were white applied before red, the case with
// both at 1 would end at pure red.
TEST(MaterialGlobalTintTest, GlobalValuesMoveTheColourTowardTheirTints) {
  Engine engine;
  Material material;
  material.color = Color{0.2f, 0.4f, 0.6f, 0.5f};
  material.globalTints = {{"_DamageValue", Color{1.0f, 0.0f, 0.0f, 1.0f}},
                          {"_BlinkingValue", Color{1.0f, 1.0f, 1.0f, 0.5f}}};
  struct Case {
    float damage, blink;
    Color expected;
  };
  const Case cases[] = {
      {0.0f, 0.0f, {0.2f, 0.4f, 0.6f, 0.5f}},  // untouched while both are 0
      {0.5f, 0.0f, {0.6f, 0.2f, 0.3f, 0.5f}},  // half way to red; alpha kept
      {1.0f, 0.0f, {1.0f, 0.0f, 0.0f, 0.5f}},  // all the way
      {3.0f, 0.0f, {1.0f, 0.0f, 0.0f, 0.5f}},  // values beyond 1 stop there
      {0.0f, 1.0f, {0.6f, 0.7f, 0.8f, 0.5f}},  // the tint's alpha halves how far it goes
      {1.0f, 1.0f, {1.0f, 0.5f, 0.5f, 0.5f}},  // in order: red first, then toward white
      {-1.0f, NAN, {0.2f, 0.4f, 0.6f, 0.5f}},  // below 0 and NaN change nothing
  };
  for (const Case& c : cases) {
    Shader::SetGlobalFloat("_DamageValue", c.damage);
    Shader::SetGlobalFloat("_BlinkingValue", c.blink);
    const Color got = material.CurrentColor();
    EXPECT_NEAR(got.r, c.expected.r, 1e-6f) << c.damage << " " << c.blink;
    EXPECT_NEAR(got.g, c.expected.g, 1e-6f) << c.damage << " " << c.blink;
    EXPECT_NEAR(got.b, c.expected.b, 1e-6f) << c.damage << " " << c.blink;
    // Compared exactly, because alpha takes no part in the blending.
    EXPECT_EQ(got.a, c.expected.a);
  }
}

// The look is a switch and not a blend: it is off at 0.49 and fully on at 0.5. NaN and infinity
// leave it off, so a value has to be finite as well as large enough.
TEST(MaterialContrastLookTest, ItsGlobalValueSwitchesItOnFromHalfWay) {
  test::TempContent content;
  content.Write("materials/hazard.json", R"({"contrastLook": {"property": "_Contrast", "fill": "#101010",
                                            "outline": "#ffffff", "outlineWidth": 0.4}})");
  content.Write("materials/plain.json", R"({"color": "#ffffff"})");
  Engine engine;
  AssetFileContext ctx("scene.json");
  const std::shared_ptr<Material> hazard = Material::FromContent("hazard", ctx);
  const std::shared_ptr<Material> plain = Material::FromContent("plain", ctx);
  const struct {
    float value;
    bool on;
  } cases[] = {{0.0f, false}, {0.49f, false}, {0.5f, true}, {1.0f, true}, {NAN, false}, {INFINITY, false}};
  for (const auto& c : cases) {
    Shader::SetGlobalFloat("_Contrast", c.value);
    const ContrastLook* look = hazard->ActiveContrastLook();
    EXPECT_EQ(look != nullptr, c.on) << c.value;
    EXPECT_EQ(plain->ActiveContrastLook(), nullptr) << "a material without the look, at " << c.value;
    // While the look is off there is no object to read, so the checks below apply only to the
    // cases that are on.
    if (!look) continue;
    EXPECT_FLOAT_EQ(look->outlineWidth, 0.4f);
    // Hex 10 is 16, and colour channels are stored as fractions of 255.
    EXPECT_NEAR(look->fill.r, 16.0f / 255.0f, 1e-6f);
    EXPECT_EQ(look->outline, Color::White());
  }
  // A renderer's own copy keeps the look, and the colour it paints with is not touched by it.
  Shader::SetGlobalFloat("_Contrast", 1.0f);
  SceneObject* o = SceneObject::Create("Rock");
  auto* renderer = o->AddComponent<SpriteRenderer>();
  renderer->sharedMaterial = hazard;
  EXPECT_NE(renderer->material()->ActiveContrastLook(), nullptr);
  // White because hazard.json gives no colour; the look's dark fill must not leak into the
  // ordinary one.
  EXPECT_EQ(renderer->material()->CurrentColor(), Color::White());
}

// Each renderer keeps its layer's position between frames; every way its layer can change must
// still move it the next frame.
TEST_F(RenderSystemTest, ARendererWhoseLayerChangesDrawsInItsNewPlace) {
  const struct {
    const char* how;
    std::function<void(SpriteRenderer& hero)> change;
    std::vector<std::string> order;
  } cases[] = {
      {"its name set", [](SpriteRenderer& hero) { hero.sortingLayerName = "Background"; }, {"hero", "sky"}},
      {"its fields copied from another renderer",
       [](SpriteRenderer& hero) {
         SceneObject* model = SceneObject::Create("model");
         auto* behind = model->AddComponent<SpriteRenderer>();
         behind->sortingLayerName = "Background";
         behind->sortingOrder = -1;
         CopyFields(hero, *behind);
         Engine::Get().DestroyImmediate(*model);
       },
       {"hero", "sky"}},
      {"the list of layers replaced",
       [](SpriteRenderer&) {
         SortingLayers::Set({"Characters", "Default", "Background"});
       },
       {"hero", "sky"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    LogCapture log;
    SortingLayers::Set({"Background", "Default", "Characters"});
    SpriteRenderer* hero = Add("hero", "Characters", 0);
    SpriteRenderer* sky = Add("sky", "Background", 0);
    engine.Step(0.02f);
    ASSERT_EQ(DrawOrder(), (std::vector<std::string>{"sky", "hero"}));
    c.change(*hero);
    engine.Step(0.02f);
    EXPECT_EQ(DrawOrder(), c.order);
    engine.DestroyImmediate(hero->sceneObject());
    engine.DestroyImmediate(sky->sceneObject());
  }
}
