#include "game/frame/content_wiring.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/app/application.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/asset_cache.h"
#include "engine/content/layers.h"
#include "engine/content/scene_build.h"
#include "engine/content/template_library.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collision_matrix.h"
#include "engine/reflect/content_error.h"
#include "engine/ui/button.h"
#include "game/audio/assign_output_channel.h"
#include "game/audio/interface_sounds.h"

namespace {

namespace fs = std::filesystem;

// The loaders read the application's content folder: point it at the one checked, and back.
class ContentFolderScope {
 public:
  explicit ContentFolderScope(const std::string& path)
      : m_previous(engine::Application::StreamingContentPath()) {
    engine::Application::SetStreamingContentPath(path);
  }
  ~ContentFolderScope() {
    engine::Application::SetStreamingContentPath(m_previous);
    engine::Layers::Reset();
  }
  ContentFolderScope(const ContentFolderScope&) = delete;
  ContentFolderScope& operator=(const ContentFolderScope&) = delete;

 private:
  std::string m_previous;
};

std::string Fault(const std::string& file, const std::string& path, const std::string& field,
                  const std::string& problem) {
  return engine::ContentError(file, path, field, problem).what();
}

// Empty as content leaves a field: no reference, no clip, no keys, switched off.
bool IsEmpty(const nlohmann::json& value) {
  if (value.is_null()) return true;
  if (value.is_boolean()) return !value.get<bool>();
  if (value.is_string() || value.is_array()) return value.empty();
  if (value.is_object()) return value.empty() || (value.contains("keys") && value["keys"].empty());
  return false;
}

void StringsOf(const nlohmann::json& value, std::set<std::string>& out) {
  if (value.is_string()) {
    out.insert(value.get<std::string>());
  } else if (value.is_array() || value.is_object()) {
    for (const auto& item : value) StringsOf(item, out);
  }
}

void ForEachObject(engine::SceneObject& object, const std::function<void(engine::SceneObject&)>& visit) {
  visit(object);
  for (const auto& child : object.children()) ForEachObject(*child, visit);
}

// A back handler that names no operation of a component never matches a button: that button clicks.
void CheckBackOperations(const std::string& file, const engine::SceneObject& object,
                         const InterfaceSounds& sounds, std::vector<std::string>& faults) {
  for (const std::string& handler : sounds.backOperations) {
    const size_t dot = handler.rfind('.');
    const engine::TypeInfo* type =
        dot == std::string::npos ? nullptr : engine::TypeRegistry::Find(handler.substr(0, dot));
    if (!type || !type->FindOperation(handler.substr(dot + 1)))
      faults.push_back(
          Fault(file, object.Path(), "InterfaceSounds.backOperations",
                "'" + handler + "' names no operation of a component: no button sounds back for it"));
  }
}

// What one file's objects say about their wiring.
void CheckFile(const std::string& file, const std::vector<engine::SceneObject*>& roots,
               std::vector<std::string>& faults) {
  std::set<std::string> mentioned;  // every string a field holds, buttons' own fields aside
  std::vector<std::pair<engine::SceneObject*, engine::Button*>> silentButtons;
  for (engine::SceneObject* root : roots)
    ForEachObject(*root, [&](engine::SceneObject& object) {
      for (const auto& component : object.components()) {
        const engine::TypeInfo& type = component->GetType();
        if (auto* button = dynamic_cast<engine::Button*>(component.get())) {
          if (button->onClick.contentListeners().empty()) silentButtons.emplace_back(&object, button);
          continue;
        }
        type.ForEachField(*static_cast<const engine::Component*>(component.get()),
                          [&](const engine::FieldInfo& field, const void* self) {
                            StringsOf(field.dump(self), mentioned);
                          });
        for (const WiredField& wired : WiredFields()) {
          const engine::TypeInfo* wiredType = engine::TypeRegistry::Find(wired.component);
          if (!wiredType || !type.IsA(*wiredType)) continue;
          const engine::FieldInfo* field = type.FindField(wired.field);
          if (!field) continue;
          nlohmann::json value;
          type.ForEachField(*static_cast<const engine::Component*>(component.get()),
                            [&](const engine::FieldInfo& f, const void* self) {
                              if (&f == field) value = f.dump(self);
                            });
          if (IsEmpty(value))
            faults.push_back(Fault(file, object.Path(), type.name + "." + wired.field,
                                   std::string("is not set: ") + wired.why));
        }
        if (const auto* source = dynamic_cast<const engine::AudioSource*>(component.get());
            source && !source->outputAudioMixerGroup && !object.GetComponent<AssignOutputChannel>())
          faults.push_back(Fault(file, object.Path(), "AudioSource",
                                 "is routed to no mixer group (no output, no AssignOutputChannel): what it "
                                 "plays ignores the volume settings"));
        if (const auto* sounds = dynamic_cast<const InterfaceSounds*>(component.get()))
          CheckBackOperations(file, object, *sounds, faults);
        const auto& needsSource = ComponentsThatNeedAnAudioSource();
        if (std::find(needsSource.begin(), needsSource.end(), type.name) != needsSource.end() &&
            !object.GetComponent<engine::AudioSource>())
          faults.push_back(Fault(file, object.Path(), type.name,
                                 "has no AudioSource on its object: the sounds it plays are never heard"));
      }
    });
  for (const auto& [object, button] : silentButtons) {
    const std::string path = object->Path();
    if (mentioned.count(path) || mentioned.count("@" + path)) continue;
    faults.push_back(
        Fault(file, path, "Button.onClick",
              "nothing answers this button: no click handler is bound and no component holds it"));
  }
}

std::vector<std::string> SoundNames(const std::string& contentPath) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fs::path(contentPath) / "sounds", error)) {
    const fs::path& p = entry.path();
    if (!entry.is_regular_file(error) || (p.extension() != ".json" && p.extension() != ".wav")) continue;
    const std::string name = p.stem().string();
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

const std::vector<WiredField>& WiredFields() {
  static const std::vector<WiredField> fields = {
      {"CharacterCollider", "coinSound", "a halo is collected in silence"},
      {"CharacterCollider", "premiumSound", "a premium coin is collected in silence"},
      {"CharacterCollider", "powerupPickupSound", "a power-up is taken in silence"},
      {"CharacterCollider", "pickupFX", "premium coins and power-ups are taken without an effect"},
      {"CharacterCollider", "lootFX", "birds strike without an effect"},
      {"CharacterCollider", "kickFX", "cacti strike without an effect"},
      {"CharacterCollider", "crackFX", "rocks strike without an effect"},
      {"CharacterCollider", "WaveFX", "looping power-ups end without an effect"},
      {"CharacterCollider", "characterFxContainer", "power-ups show no effect on the character"},
      {"CharacterCollider", "shakeCamera",
       "a hit never pulses the camera, whatever the camera shake setting"},
      {"CharacterControllerDive", "powerUpUseSound", "using a power-up is silent"},
      {"CharacterControllerDive", "powerupSource", "power-ups start and end in silence"},
      {"Character", "hitSound", "the character is hurt in silence"},
      {"Character", "deathSound", "the character dies in silence"},
      {"RuraDARizoravor.CameraAnimator", "animCurve", "the camera pulse of a hit has no shape"},
      {"TimeManager", "spetialSlowMoSound", "slow motion begins in silence"},
      {"GameStateDive", "secondChanceSound", "the second chance begins in silence"},
      {"GameStateDive", "settings", "a run ignores the device layout"},
      {"LoadOutStateDive", "settings", "the loadout ignores the device layout"},
      {"RuraDARizoravor.System.Settings", "mainCamera", "the camera ignores the device layout"},
      {"RuraDARizoravor.System.Settings", "characterController", "the character ignores the device layout"},
      {"AdsForChallenge", "adsButton", "the free challenge slot cannot be tapped"},
      {"AdsForChallenge", "newChallengeText", "the free challenge slot has no caption"},
      {"AdsHandler", "button", "the reward advert cannot be tapped"},
      {"ShopUIDive", "itemListButton", "the power-ups tab does not show itself chosen"},
      {"ShopUIDive", "themeListButton", "the themes tab does not show itself chosen"},
      {"InterfaceSounds", "clickSound", "buttons are pressed in silence"},
      {"InterfaceSounds", "backSound", "closing a window or going back is silent"},
      {"Shop", "purchaseSound", "a purchase in the wardrobe is silent"},
      {"Shop", "purchaseRefusedSound", "a BUY the purse cannot pay is refused in silence"},
      {"ShopList", "purchaseSound", "a purchase in the shop is silent"},
      {"ShopList", "purchaseRefusedSound", "a BUY the purse cannot pay is refused in silence"},
      {"LevelManagerDive", "rankUpSound", "a rank is gained in silence"},
      {"LevelManagerDive", "challengeCompleteSound", "a challenge is completed in silence"},
      {"OnScreenSound", "sound", "the obstacle passes in silence"},
  };
  return fields;
}

const std::vector<std::string>& ComponentsThatNeedAnAudioSource() {
  static const std::vector<std::string> types = {"Character", "TimeManager", "GameStateDive",
                                                 "InterfaceSounds", "OnScreenSound"};
  return types;
}

std::vector<std::string> CheckContentWiring(const std::string& contentPath) {
  std::vector<std::string> faults;
  ContentFolderScope folder(contentPath);
  try {
    engine::Layers::Load(contentPath);
    engine::CollisionMatrix::Load(contentPath);
  } catch (const engine::ContentError&) {
    return faults;  // the validator names what is wrong with the settings
  }
  // The clips that fields load are what content references; start from none.
  engine::AssetCache<engine::AudioClip>::Clear();
  for (const std::string& name : engine::TemplateLibrary::NamesInContent(contentPath)) {
    try {
      engine::Engine engine;
      CheckFile(engine::TemplateLibrary::FileOf(name), {&engine::TemplateLibrary::Get().Find(name)}, faults);
    } catch (const engine::ContentError&) {
    }
  }
  for (const std::string& name : engine::SceneBuild::NamesInContent(contentPath)) {
    try {
      engine::Engine engine;
      engine::SceneBuild build(name);
      build.Finish();
      CheckFile(engine::SceneBuild::FileOf(name), build.Roots(), faults);
    } catch (const engine::ContentError&) {
    }
  }
  std::set<std::string> heard;
  for (const std::string& path : engine::AssetCache<engine::AudioClip>::Paths())
    if (fs::path(path).parent_path().filename() == "sounds") heard.insert(fs::path(path).stem().string());
  for (const std::string& sound : SoundNames(contentPath))
    if (!heard.count(sound))
      faults.push_back(Fault((fs::path("sounds") / sound).string(), "", "",
                             "no scene or template plays this sound: nothing references it"));
  return faults;
}
