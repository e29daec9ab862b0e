#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "alloc_counter.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/app/application.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/content/asset_file.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/page_snap_strip.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Serves both as the step given to the engine and to turn counted frames into simulated seconds
// for the per-second counters.
constexpr float kFrame = 1.0f / 60.0f;

// Sways its object from side to side and turns it, as the dive's moving obstacles do.
class Swayer : public engine::Component {
 public:
  // In radians, growing by one a second, so a full sway takes about 6.28 seconds. BuildDive sets
  // different starting values to keep objects of a kind out of step.
  float phase = 0.0f;
  void Update() override {
    phase += engine::Time::DeltaTime();
    // Replaces x outright and keeps y, so an object's starting x is lost at the first update while
    // its height stays. Children inherit the motion, so their world placement changes too.
    transform().SetLocalPosition({std::sin(phase) * 2.0f, transform().localPosition().y, 0.0f});
    transform().Rotate({0, 0, 30.0f * engine::Time::DeltaTime()});
  }
};

// Reads the controls every frame the way the player's character does.
class ControlReader : public engine::Component {
 public:
  int64_t held = 0;
  void Update() override {
    // BM_SceneFrame holds RightArrow down, so this lookup by key code keeps counting; the next one
    // goes by button name instead.
    if (engine::Input::GetKey(engine::KeyCode::RightArrow)) ++held;
    if (engine::Input::GetButton("Jump")) ++held;
  }
};

// Receives the looping clip's event.
class Pulse : public engine::Component {
  NIMBORA_COMPONENT(Pulse)
 public:
  // A total since creation; BM_SceneFrame subtracts a starting value to get the events of the
  // timed frames.
  int64_t beats = 0;
  void Beat() { ++beats; }
  // The operation name has to equal the one in the event of kBobController, since the clip knows
  // the method by that string alone.
  static void Reflect(engine::TypeBuilder<Pulse>& t) { t.Op("Beat", &Pulse::Beat); }
};

std::shared_ptr<engine::Sprite> VectorSprite(const char* name, int corners) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = name;
  engine::SpriteShape shape;
  for (int i = 0; i < corners; ++i) {
    // Angles start at 0 and split the circle evenly, so the outline is a regular polygon of radius
    // 0.5. With 6 corners, i = 1 is 60 degrees and the point is about (0.25, 0.433).
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
    shape.points.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
  }
  sprite->shapes.push_back(shape);
  engine::SpriteShape dot;
  dot.kind = engine::SpriteShape::Kind::Circle;
  dot.radius = 0.1f;
  sprite->shapes.push_back(dot);
  return sprite;
}

// A tone at a low rate, so that a clip outlasting a long benchmark run stays small.
std::shared_ptr<engine::AudioClip> Tone(const char* name, int seconds) {
  constexpr int kRate = 1000;
  // 1800 seconds at 1000 samples a second are 1.8 million floats, about 7.2 MB; a rate of 48000
  // would need 48 times that.
  std::vector<float> samples(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = std::sin(static_cast<float>(i) * 0.5f);
  return engine::AudioClip::Create(name, kRate, 1, std::move(samples));
}

// A looping bob of the object's height with an event each cycle.
constexpr const char* kBobController = R"({
  "states": [{"name": "Bob", "clip": {"length": 0.5, "loop": true,
    "curves": [{"property": "position.y", "curve": [[0, 0], [0.25, 1], [0.5, 0]]},
               {"property": "scale.x", "curve": [[0, 1], [0.5, 1.2]]}],
    "events": [{"time": 0.25, "operation": "Beat"}]}}]})";

// Builds the world in the current engine and returns the diver's Pulse, whose count shows that the
// animation ran. The scene owns it, so the pointer must not be used once the engine is gone.
Pulse* BuildDive() {
  // Set before the renderers are created, because they name their layer by string. The array that
  // follows repeats the same four names so that parts can pick one by index.
  engine::SortingLayers::Set({"Background", "Default", "Obstacles", "Foreground"});
  const char* layers[] = {"Background", "Default", "Obstacles", "Foreground"};
  SceneObject* cameraObject = SceneObject::Create("Camera");
  cameraObject->AddComponent<engine::Camera>();
  const auto shapes = std::vector{VectorSprite("tri", 3), VectorSprite("hex", 6), VectorSprite("oct", 8)};
  // 15 moving parents of 10 sprites each.
  for (int p = 0; p < 15; ++p) {
    SceneObject* parent = SceneObject::Create("Obstacle");
    parent->transform().SetPosition({0.0f, -2.0f * static_cast<float>(p), 0.0f});
    parent->AddComponent<Swayer>()->phase = static_cast<float>(p);
    for (int i = 0; i < 10; ++i) {
      SceneObject* part = SceneObject::Create("Part");
      part->transform().SetParent(&parent->transform(), false);
      part->transform().SetLocalPosition({static_cast<float>(i) * 0.3f, 0.0f, 0.0f});
      auto* sprite = part->AddComponent<engine::SpriteRenderer>();
      // Shape, layer and order cycle at lengths 3, 4 and 5, so neighbouring parts differ. For p =
      // 1 and i = 4 that is shape 5 % 3 = 2, the octagon, layer 5 % 4 = 1, Default, and order 4.
      sprite->sprite = shapes[static_cast<size_t>((p + i) % 3)];
      sprite->sortingLayerName = layers[(p + i) % 4];
      sprite->sortingOrder = i % 5;
    }
  }
  for (int l = 0; l < 4; ++l) {
    SceneObject* line = SceneObject::Create("Rope");
    line->AddComponent<Swayer>()->phase = static_cast<float>(l);
    auto* renderer = line->AddComponent<engine::LineRenderer>();
    renderer->positions = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    // The points are relative to the object, so the rope moves with its Swayer; in world space it
    // would stay where its points are.
    renderer->useWorldSpace = false;
    renderer->sortingLayerName = "Foreground";
  }
  for (int e = 0; e < 2; ++e) {
    SceneObject* effect = SceneObject::Create("Bubbles");
    effect->transform().SetPosition({static_cast<float>(e) * 3.0f, 0.0f, 0.0f});
    auto* particles = effect->AddComponent<engine::ParticleSystem>();
    particles->main.startLifetime = 1.0f;
    particles->main.gravityModifier = -0.2f;
    // One effect of each kind, so the frame covers particles that stay behind in the world as well
    // as those that move with their object.
    particles->main.simulationSpace =
        e == 0 ? engine::SimulationSpace::World : engine::SimulationSpace::Local;
    // At 60 a second and a lifetime of one second, about 60 particles per effect are alive at
    // once, apart from the bursts.
    particles->emission.rateOverTime = 60.0f;
    particles->emission.burstCount = 5;
    particles->main.duration = 2.0f;
  }
  // The diver: animated, with a body and two pickups as triggers, and a few falling rocks.
  SceneObject* diver = SceneObject::Create("Diver");
  diver->AddComponent<Pulse>();
  diver->AddComponent<ControlReader>();
  engine::AssetFileContext ctx("bob.json");
  diver->AddComponent<engine::Animator>()->SetController(
      engine::AnimatorController::FromDescription("bob", nlohmann::json::parse(kBobController), ctx));
  auto* body = diver->AddComponent<engine::Rigidbody2D>();
  // Kinematic, so gravity does not compete with the clip, which writes position.y.
  body->bodyType = engine::RigidbodyType2D::Kinematic;
  diver->AddComponent<engine::CircleCollider2D>()->radius = 0.5f;
  for (int i = 0; i < 3; ++i) {
    SceneObject* pickup = SceneObject::Create("Pickup");
    // Centres at y = 0, 0.5 and 1 lie along the bob, which runs from 0 to 1 and back, so the diver
    // passes over them in each cycle.
    pickup->transform().SetPosition({0.0f, 0.5f * static_cast<float>(i), 0.0f});
    pickup->AddComponent<engine::CircleCollider2D>()->isTrigger = true;
  }
  SceneObject* floor = SceneObject::Create("Floor");
  // Centred at -30 with a height of 1, so its top is at -29.5, below the rocks, which start at -25
  // and fall towards it.
  floor->transform().SetPosition({0.0f, -30.0f, 0.0f});
  floor->AddComponent<engine::BoxCollider2D>()->size = {40.0f, 1.0f};
  for (int i = 0; i < 4; ++i) {
    SceneObject* rock = SceneObject::Create("Rock");
    rock->transform().SetPosition({static_cast<float>(i) - 2.0f, -25.0f, 0.0f});
    rock->AddComponent<engine::BoxCollider2D>();
    rock->AddComponent<engine::Rigidbody2D>();
  }
  // Three voices: music that loops, and two long effects.
  const auto clips = std::vector{Tone("music", 2), Tone("bubbles", 1800), Tone("engine", 1800)};
  for (int i = 0; i < 3; ++i) {
    SceneObject* speaker = SceneObject::Create("Speaker");
    auto* source = speaker->AddComponent<engine::AudioSource>();
    source->clip = clips[static_cast<size_t>(i)];
    source->loop = i == 0;
    source->Play();
  }
  return diver->GetComponent<Pulse>();
}

// Creates a widget under parent. Both anchors are the same point, so the rectangle does not
// stretch with its parent and its size is sizeDelta itself; the position is an offset from that
// anchor.
engine::UiRect* Element(SceneObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject* o = SceneObject::Create("Element");
  o->transform().SetParent(&parent->transform(), false);
  auto* r = o->AddComponent<engine::UiRect>();
  r->anchorMin = r->anchorMax = anchor;
  r->sizeDelta = size;
  r->SetAnchoredPosition(position);
  return r;
}

// The pause menu: a strip of pages, a volume slider, buttons, fill bars and labels (31 widgets).
// Returns the strip, which the frame keeps turning.
engine::PageSnapStrip* BuildMenu() {
  SceneObject* canvasObject = SceneObject::Create("Menu");
  // One canvas unit is one pixel here, which lets BM_SceneFrame aim at the slider with plain
  // screen coordinates.
  canvasObject->AddComponent<engine::Canvas>()->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
  engine::UiRect* strip = Element(canvasObject, {0.5f, 0.7f}, {0, 0}, {600, 400});
  strip->sceneObject().AddComponent<engine::Image>();
  // A separate container with nothing but the four pages in it, so the strip can take its children
  // as pages.
  engine::UiRect* pages = Element(&strip->sceneObject(), {0.5f, 0.5f}, {0, 0}, {600, 400});
  for (int i = 0; i < 4; ++i) {
    engine::UiRect* page = Element(&pages->sceneObject(), {0.5f, 0.5f}, {0, 0}, {500, 350});
    page->sceneObject().AddComponent<engine::Image>();
    Element(&page->sceneObject(), {0.5f, 0.9f}, {0, 0}, {400, 60})
        ->sceneObject()
        .AddComponent<engine::Text>()
        ->text = "World " + std::to_string(i + 1);
  }
  auto* pageStrip = strip->sceneObject().AddComponent<engine::PageSnapStrip>();
  pageStrip->pageContainer = pages;
  pageStrip->selectedPageScale = 0.1f;
  // The strip woke before it had a container: give it the pages now.
  pageStrip->TakePages();
  engine::UiRect* track = Element(canvasObject, {0.5f, 0.3f}, {0, 0}, {800, 40});
  track->sceneObject().AddComponent<engine::Image>();
  engine::UiRect* fill = Element(&track->sceneObject(), {0.0f, 0.5f}, {0, 0}, {0, 40});
  fill->sceneObject().AddComponent<engine::Image>();
  engine::UiRect* handle = Element(&track->sceneObject(), {0.0f, 0.5f}, {0, 0}, {40, 60});
  handle->sceneObject().AddComponent<engine::Image>();
  auto* slider = track->sceneObject().AddComponent<engine::Slider>();
  slider->fillRect = fill;
  slider->handleRect = handle;
  for (int i = 0; i < 4; ++i) {
    // Centres at 0.2, 0.4, 0.6 and 0.8 of the width: on a screen 1080 wide they are 216 apart,
    // which leaves 66 between buttons 150 wide.
    engine::UiRect* button =
        Element(canvasObject, {0.2f + 0.2f * static_cast<float>(i), 0.1f}, {0, 0}, {150, 80});
    button->sceneObject().AddComponent<engine::Image>();
    button->sceneObject().AddComponent<engine::Button>();
    Element(&button->sceneObject(), {0.5f, 0.5f}, {0, 0}, {150, 80})
        ->sceneObject()
        .AddComponent<engine::Text>()
        ->text = "Go";
  }
  for (int i = 0; i < 6; ++i) {
    engine::UiRect* bar =
        Element(canvasObject, {0.1f, 0.95f - 0.04f * static_cast<float>(i)}, {0, 0}, {200, 20});
    auto* image = bar->sceneObject().AddComponent<engine::Image>();
    image->type = engine::ImageType::Filled;
    image->fillMethod = i % 2 ? engine::FillMethod::Radial360 : engine::FillMethod::Horizontal;
    // Amounts run from 0.15 to 0.90, so no bar is empty or full, and both fill methods have a
    // partial shape to produce.
    image->SetFillAmount(0.15f * static_cast<float>(i + 1));
  }
  for (int i = 0; i < 4; ++i)
    Element(canvasObject, {0.9f, 0.95f - 0.04f * static_cast<float>(i)}, {0, 0}, {200, 30})
        ->sceneObject()
        .AddComponent<engine::Text>()
        ->text = "Score 000" + std::to_string(i);
  return pageStrip;
}

// A frame of a menu over a running dive: every system at work at once.
void BM_SceneFrame(benchmark::State& state) {
  engine::Engine engine;
  engine::Application::SetScreenSize(1080, 1920);
  auto input = std::make_shared<engine::ScriptedInputSource>();
  engine::Input::SetSource(input);
  Pulse* pulse = BuildDive();
  engine::PageSnapStrip* pageStrip = BuildMenu();
  if (pageStrip->pageCount() == 0) {
    state.SkipWithError("the page strip has no pages");
    engine::Input::SetSource(nullptr);
    return;
  }
  int64_t pageTurns = 0;
  pageStrip->onPageChanged.AddListener([&](int) { ++pageTurns; });
  // The finger holds the slider's handle and moves it back and forth; an arrow key is held.
  input->PressKey(engine::KeyCode::RightArrow);
  input->SetMousePosition({540.0f, 576.0f});
  input->PressMouse();
  std::vector<engine::UiDrawItem> drawList;
  float phase = 0.0f;
  int frameIndex = 0;
  auto frame = [&] {
    phase += kFrame;
    // A page turn every half second keeps the strip gliding and scaling its pages.
    if (++frameIndex % 30 == 0) pageStrip->GoToPage((pageStrip->currentPage() + 1) % pageStrip->pageCount());
    input->SetMousePosition({540.0f + 300.0f * std::sin(phase), 576.0f});
    engine.Step(kFrame);
    engine.GetSystem<engine::UiSystem>().CollectDrawList(drawList);
  };
  for (int i = 0; i < 240; ++i) frame();
  const int64_t beatsBefore = pulse->beats;
  const int64_t turnsBefore = pageTurns;
  const bench::AllocationWindow before;
  int64_t frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(before.made()) / static_cast<double>(frames);
  // What the last frame held, to show that every part of the scene is at work.
  state.counters["draw_items"] =
      static_cast<double>(engine.GetSystem<engine::RenderSystem>().frame().items.size());
  state.counters["ui_items"] = static_cast<double>(drawList.size());
  state.counters["voices"] =
      static_cast<double>(engine.GetSystem<engine::AudioSystem>().frame().voices.size());
  state.counters["events_per_s"] =
      static_cast<double>(pulse->beats - beatsBefore) / (static_cast<double>(frames) * kFrame);
  state.counters["page_turns_per_s"] =
      static_cast<double>(pageTurns - turnsBefore) / (static_cast<double>(frames) * kFrame);
  engine::Input::SetSource(nullptr);
  engine::SortingLayers::Reset();
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// Stands outside the anonymous namespace but in the same source file, the one place where the
// local type Pulse can be named.
NIMBORA_REGISTER_LOCAL_COMPONENT(Pulse, "bench.Pulse", engine::Component)
