/*
 * Builds the loadout state and the objects it refers to, then offers helpers that turn what is on
 * screen into words or pointers a test can compare. SetUp works in order of need: templates first,
 * then the data manager and pools that hold them, then a saved player state, and last the loadout,
 * wired while inactive. The game manager is left to Enter, so that a test can change the player
 * data before the state is entered. The marker helpers rely on the sprite order set at the start
 * of SetUp.
 */
#include "game/menu/load_out_fixture.h"

#include "engine/files/atomic_file_writer.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_rect.h"
#include "game/framework/framework_pool_manager.h"
#include "game/framework/poolable.h"
#include "game/services/data_delete_confirmation_dive.h"
#include "game/services/setting_popup_dive.h"

using namespace engine;
using RuraDARizoravor::Experemental::Utilities::Poolable;

NIMBORA_REGISTER_LOCAL_COMPONENT(RunStateStandIn, "RunStateStandIn", AState)

namespace {

// A call makes a new sprite, and sprites are compared by pointer in this fixture, so two sprites
// with the same name still count as different.
std::shared_ptr<Sprite> NamedSprite(const std::string& name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  return sprite;
}

// A strip icon template: the selector on the root, its icon and marker images below, and a
// Poolable so that its copies come from the framework pools.
template <class Selector>
Selector* IconTemplate(Engine& engine, const std::string& name,
                       const std::vector<std::shared_ptr<Sprite>>& markerSprites) {
  SceneObject* root = engine.CreateTemplateRoot(name);
  root->AddComponent<Poolable>();
  auto* selector = root->AddComponent<Selector>();
  for (const char* part : {"Icon", "Marker"}) {
    SceneObject* child = engine.CreateTemplateRoot(part);
    child->transform().SetParent(&root->transform(), false);
    // The conditional below yields the member itself, so one assignment fills either the icon or
    // the marker field.
    auto* image = child->AddComponent<Image>();
    (std::string(part) == "Icon" ? selector->icon : selector->Marker) = image;
  }
  selector->markerSprites = markerSprites;
  return selector;
}

}  // namespace

void LoadOutTest::SetUp() {
  // The base class prepares the save folder and has to run before the player data is saved further
  // down.
  SaveFolderTest::SetUp();
  input = std::make_shared<ScriptedInputSource>();
  Input::SetSource(input);
  // The positions matter: Mark reads index 1 as owned and index 2 as in use. Index 0 belongs to
  // neither, so an icon showing it is reported as a wrong sprite.
  markers = {NamedSprite("marker 0"), NamedSprite("owned"), NamedSprite("in use")};
  themeIcons = {NamedSprite("canyon icon"), NamedSprite("desert icon")};

  for (size_t i = 0; i < kCharacters.size(); ++i) {
    SceneObject* root = engine.CreateTemplateRoot(kCharacters[i]);
    auto* character = root->AddComponent<Character>();
    character->characterName = kCharacters[i];
    // The ID is picked by the loop index. It also serves as the index into an accessory's position
    // data below, so the characters and the placements must use the same IDs.
    character->characterID = std::vector{CharacterID::AD, CharacterID::VUDE, CharacterID::ZIZUR}[i];
    character->icon = NamedSprite(kCharacters[i] + " icon");
    // Without gravity a character does not fall while a test steps through its frames.
    root->AddComponent<Rigidbody2D>()->gravityScale = 0.0f;
    SceneObject* body = engine.CreateTemplateRoot("Body");
    body->transform().SetParent(&root->transform(), false);
    body->AddComponent<SpriteRenderer>();
    characters.push_back(character);
  }
  for (int key = 0; key < 6; ++key) {
    auto* accessory =
        engine.CreateTemplateRoot("Acc" + std::to_string(key))->AddComponent<CharacterAccessories>();
    accessory->accessoryName = "Acc" + std::to_string(key);
    accessoryIcons.push_back(NamedSprite(accessory->accessoryName + " icon"));
    accessory->accessoryIcon = accessoryIcons.back();
    // The list is indexed by the numeric value of CharacterID, so it must be long enough for the
    // IDs written below.
    accessory->accessoriesPositionData.resize(7);
    // Ad's fitting accessories have keys 2 and 5, so among the fitting ones they stand at
    // positions 0 and 1. A test can thus notice when a position in the strip is mistaken for an
    // accessory key.
    const bool fitsAd = key == 2 || key == 5;
    accessory->accessoriesPositionData[static_cast<size_t>(CharacterID::AD)].scale =
        Vec3(fitsAd ? 1.0f : 0.0f);
    // Only the x scale decides: a placement of zero width does not fit, whatever its height.
    accessory->accessoriesPositionData[static_cast<size_t>(CharacterID::VUDE)].scale = Vec3(0.0f, 1.0f, 1.0f);
    // A scale of 0.5 fits as well as a full 1: what counts is that the x scale is not zero.
    accessory->accessoriesPositionData[static_cast<size_t>(CharacterID::ZIZUR)].scale =
        Vec3(key == 0 ? 0.5f : 0.0f);
    accessories.push_back(accessory);
  }

  // This copies the character and accessory pointers into the libraries, so it has to follow the
  // two loops that make them.
  MakeDataManager();

  auto* characterIcon = IconTemplate<ShopCharacterSelector>(engine, "CharacterIcon", markers);
  auto* accessoryIcon = IconTemplate<SelectorIcon>(engine, "AccessoryIcon", markers);
  SceneObject* pools = SceneObject::Create("Pools");
  // The pools object stays inactive until its list is filled, so that the pool manager starts with
  // both icon templates in place.
  pools->SetActive(false);
  pools->AddComponent<RuraDARizoravor::Utilities::PoolManager>()->poolables = {
      characterIcon->GetComponent<Poolable>(), accessoryIcon->GetComponent<Poolable>()};
  pools->SetActive(true);

  // Data() dereferences the instance, so the player data must be created before the first use
  // below.
  PlayerDataDive::Create();
  Data().characters() = {"Ad"};
  Data().themes() = {"The Great Canyon"};
  Data().SetUsedCharacter(0);
  // Library keys run from 0 to 5, so -1 names no accessory.
  Data().SetUsedAccessory(-1);
  Data().SetUsedTheme(0);
  ASSERT_TRUE(Data().Save());
  // The hook is set after the first save, so saves counts from zero for the test itself. It goes
  // up once for each rename step, the point where a written file is put in place.
  AtomicFileWriter::SetStepHook([this](FileWriteStep step) {
    if (step == FileWriteStep::Rename) ++saves;
  });

  SceneObject* state = SceneObject::Create("Loadout");
  // The state stays inactive while its many references are assigned, and is switched on at the end
  // with all of them set.
  state->SetActive(false);
  loadout = state->AddComponent<LoadOutStateDive>();
  LoadOutStateDive& l = *loadout;
  l.inventoryCanvas = Ui("Inventory", false);
  l.inventoryCanvas->AddComponent<CanvasGroup>();
  l.sceneLoader = SceneObject::Create("SceneLoader")->AddComponent<SceneLoader>();
  l.charNameDisplay = Label("CharacterName");
  l.themeNameDisplay = Label("ThemeName");
  l.accesoryNameDisplay = Label("AccessoryName");
  l.scoreText = Label("Score");
  l.distanceText = Label("Distance");
  l.themeIcon = Ui("ThemeIcon")->AddComponent<Image>();

  // The strip starts hidden, and its page container is a separate object hung below it, so hiding
  // the strip hides its pages too. The accessory strip further down is built the same way.
  l.characterScrollList = Ui("CharacterStrip", false);
  l.horizontalScrollSnap = l.characterScrollList->AddComponent<PageSnapStrip>();
  l.characterIconConteiner = Ui("CharacterPages");
  l.characterIconConteiner->transform().SetParent(&l.characterScrollList->transform(), false);
  l.horizontalScrollSnap->pageContainer = l.characterIconConteiner->AddComponent<UiRect>();
  l.characterIconTemplate = characterIcon;

  l.accessoriesSelector = Ui("AccessoryStrip", false);
  l.scrollSnapAccessories = l.accessoriesSelector->AddComponent<PageSnapStrip>();
  l.itemConteiner = Ui("AccessoryPages");
  l.itemConteiner->transform().SetParent(&l.accessoriesSelector->transform(), false);
  l.scrollSnapAccessories->pageContainer = l.itemConteiner->AddComponent<UiRect>();
  l.accessoryIconTemplate = accessoryIcon;
  l.noAccesoryIcon = NamedSprite("no accessory");

  l.charPosition = Ui("CharPosition", false);
  SceneObject* anchorObject = Ui("Anchor");
  // A kinematic body is not moved by forces, so the anchor stays put when the spring pulls on it.
  anchorObject->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
  anchor = anchorObject->AddComponent<SpringJoint2D>();
  l.characterAnchorLoadOut = anchor;

  l.characterLockedLabel = Ui("Locked", false);
  l.noAccessoryIconDisplay = Ui("NoAccessory", false);
  l.noConnectionMessege = Ui("NoConnection", false);
  l.quitConfirmationPopup = Ui("QuitConfirmation", false);
  l.settingPopup = Ui("Settings", false)->AddComponent<SettingPopupDive>();
  // The popup and the loadout refer to each other, so the state must exist before this line.
  l.settingPopup->loadoutState = loadout;
  l.settingPopup->confirmationPopup =
      Ui("DeleteConfirmation", false)->AddComponent<DataDeleteConfirmationDive>();
  l.getHalosMessage = Ui("GetHalos", false);
  l.themeSelect = Ui("ThemeSelect");
  SceneObject* challenges = Ui("Challenges");
  l.challengePopup = challenges->AddComponent<ChallengeUI>();
  l.runButton = Ui("Run")->AddComponent<Button>();
  SceneObject* runLabel = Ui("RunLabel");
  runLabel->transform().SetParent(&l.runButton->transform(), false);
  runLabel->AddComponent<Text>()->text = "Loading";
  l.storeButton = Ui("Store")->AddComponent<Button>();
  // The four quit buttons add to counters in the fixture, which lets a test see whether the state
  // clicked them and how often.
  l.backToMainView = CountingButton("BackToMain", backToMainClicks);
  l.challengeQuite = CountingButton("ChallengeQuit", challengeQuitClicks);
  l.settingsQuite = CountingButton("SettingsQuit", settingsQuitClicks);
  l.getHalosMessageQuite = CountingButton("HalosQuit", halosQuitClicks);
  state->SetActive(true);

  run = SceneObject::Create("Run")->AddComponent<RunStateStandIn>();
}

void LoadOutTest::MakeDataManager() {
  SceneObject* data = SceneObject::Create("Data");
  data->SetActive(false);
  dataManager = data->AddComponent<RuraDARizoravor::Data::DataManager>();
  // The library order follows the fixture's vectors, so character 1 is Vude and an accessory's key
  // is the number in its name.
  for (Character* c : characters) dataManager->characterLibrary.characters.emplace_back(c);
  for (CharacterAccessories* a : accessories)
    dataManager->accessoriesLibrary.characterAccessories.emplace_back(a);
  ThemeDataDive canyon, desert;
  canyon.themeName = "The Great Canyon";
  canyon.themeIcon = themeIcons[0];
  desert.themeName = "Desert";
  desert.themeIcon = themeIcons[1];
  dataManager->themeLibrary.themes = {canyon, desert};
  data->SetActive(true);
}

void LoadOutTest::TearDown() {
  // The input source is set through a static call and would outlast the fixture, so it is taken
  // out before the base class cleans up.
  Input::SetSource(nullptr);
  SaveFolderTest::TearDown();
}

void LoadOutTest::Enter() {
  managerObject = SceneObject::Create("GameManager");
  // The manager is switched on after its states are listed, because activating it is what enters
  // the loadout, the first in the list.
  managerObject->SetActive(false);
  manager = managerObject->AddComponent<GameManager>();
  manager->states = {loadout, run};
  managerObject->SetActive(true);
}

SceneObject* LoadOutTest::Ui(const std::string& name, bool active) {
  SceneObject* object = SceneObject::Create(name);
  object->SetActive(active);
  return object;
}

Text* LoadOutTest::Label(const std::string& name) {
  return Ui(name)->AddComponent<Text>();
}

Button* LoadOutTest::CountingButton(const std::string& name, int& clicks) {
  auto* button = Ui(name)->AddComponent<Button>();
  // The listener keeps a reference to the counter, so the counter must live as long as the button
  // can be clicked. The callers here pass members of the fixture.
  button->onClick.AddListener([&clicks] { ++clicks; });
  return button;
}

// The colour is judged before the sprite: a fully clear marker counts as none even if it still
// carries the owned sprite, and a tint other than white is reported whatever the sprite is.
std::string LoadOutTest::Mark(const Image* marker) const {
  if (!marker) return "missing";
  if (marker->color == Color::Clear()) return "none";
  if (marker->color != Color::White()) return "wrong colour";
  if (marker->sprite == markers[2]) return "in use";
  if (marker->sprite == markers[1]) return "owned";
  return "wrong sprite";
}

std::vector<std::string> LoadOutTest::CharacterMarks() const {
  std::vector<std::string> marks;
  // An item that is gone still adds an entry, so an index in the result remains the page number.
  for (const auto& item : loadout->charSelectorItems)
    marks.push_back(item ? Mark(item->Marker.get()) : "missing");
  return marks;
}

std::vector<std::string> LoadOutTest::AccessoryMarks() const {
  std::vector<std::string> marks;
  for (const auto& item : loadout->accessoriesSelectorItems)
    marks.push_back(item ? Mark(item->Marker.get()) : "missing");
  return marks;
}

std::vector<const Sprite*> LoadOutTest::AccessoryPageIcons() const {
  std::vector<const Sprite*> icons;
  // A lost item or icon gives a null entry instead of being skipped, which keeps the result in
  // page order.
  for (const auto& item : loadout->accessoriesSelectorItems)
    icons.push_back(item && item->icon ? item->icon->sprite.get() : nullptr);
  return icons;
}

int LoadOutTest::ShownChildren(const SceneObject& container) {
  int count = 0;
  // A child whose destruction is scheduled can still be in the list, so it is left out by hand. Of
  // four children, one hidden and another scheduled, two are counted.
  for (const auto& child : container.children())
    if (child->activeSelf() && !child->DestroyScheduled()) ++count;
  return count;
}
