/*
 * Builds a small run world in code, so that run tests need no content files. AddPart writes level
 * parts as JSON text into the fixture's theme, Build puts that theme into the data manager and
 * makes the save, the player and the run manager around it, and StartRun steps frames until the
 * world moves. The order matters: parts must be added before Build, which hands over a copy of the
 * theme, and StartRun needs the manager Build made. Tests reach the results through the fixture's
 * pointers, which stay null until Build.
 */
#include "game/run/run_fixture.h"

#include <functional>

NIMBORA_REGISTER_LOCAL_COMPONENT(TestPowerUp, "TestPowerUp", Consumable)

void RunFixture::AddPart(int stage, int length, const std::vector<std::string>& objects,
                         engine::Vec2 pickup) {
  std::string list;
  for (const std::string& o : objects) {
    // Splits "Rock@2,-20" into the name Rock, x 2 and y -20. The numbers go into the JSON as they
    // are written, so both separators must be there and both numbers must be valid JSON.
    const size_t at = o.find('@'), comma = o.find(',');
    if (!list.empty()) list += ",";
    list += R"({"instanceName": ")" + o.substr(0, at) + R"(", "position": {"x": )" +
            o.substr(at + 1, comma - at - 1) + R"(, "y": )" + o.substr(comma + 1) + "}}";
  }
  const std::string text = R"({"listOfLevelParts": [)" + list + R"(], "partLength": )" +
                           std::to_string(length) + R"(, "specialPickupPoint": {"x": )" +
                           std::to_string(pickup.x) + R"(, "y": )" + std::to_string(pickup.y) + "}}";
  // The number runs on over all stages, so the third call makes part2 whichever stage it is for.
  const std::string name = "levels/test/part" + std::to_string(partCount++) + ".json";
  // The stage is used directly as an index into these six lists, so it must be 0 to 5.
  std::vector<LevelPartFile>* stages[] = {
      &theme.LevelParts.levelPartsArraySt0, &theme.LevelParts.levelPartsArraySt1,
      &theme.LevelParts.levelPartsArraySt2, &theme.LevelParts.levelPartsArraySt3,
      &theme.LevelParts.levelPartsArraySt4, &theme.LevelParts.levelPartsArraySt5};
  stages[stage]->push_back(engine::TextAsset::FromText(name, text));
}

void RunFixture::Build() {
  // A fixed seed makes the draws of parts and pickups the same each time a test runs.
  engine::Random::InitState(11);
  rock = engine.CreateTemplateRoot("Rock");
  premium = engine.CreateTemplateRoot("Coin_Premium");
  engine::SceneObject* powerUpObject = engine.CreateTemplateRoot("Magnet");
  powerUp = powerUpObject->AddComponent<TestPowerUp>();
  engine::SceneObject* diver = engine.CreateTemplateRoot("Diver");
  diver->AddComponent<Character>()->characterName = "Diver";
  // Without gravity the diver doesn't fall while a test steps frames.
  diver->AddComponent<engine::Rigidbody2D>()->gravityScale = 0.0f;

  theme.themeName = "Test";
  theme.LevelParts.levelPartObjects = {{rock, 4}, {premium, 2}};
  // Must come before the theme is copied into the library below, or the manager's copy would lack
  // the joined list of parts.
  theme.LevelParts.FillAllPartsToArray();

  engine::SceneObject* data = engine::SceneObject::Create("Data");
  // Kept inactive until both libraries are filled, so the data manager wakes with its content in
  // place. Tests that change a library later call InitDatabase themselves.
  data->SetActive(false);
  auto* dataManager = data->AddComponent<RuraDARizoravor::Data::DataManager>();
  dataManager->characterLibrary.characters = {diver->GetComponent<Character>()};
  dataManager->themeLibrary.themes = {theme};
  data->SetActive(true);

  PlayerDataDive::Create();
  player = PlayerDataDive::Instance();
  player->themes() = {"Test"};
  // Both choices are indexes: the first into the owned themes just set, the second into the
  // library of one character.
  player->SetUsedTheme(0);
  player->SetUsedCharacter(0);

  engine::SceneObject* playerObject = engine::SceneObject::Create("Player");
  controller = playerObject->AddComponent<CharacterControllerDive>();
  engine::SceneObject* slot = engine::SceneObject::Create("Slot");
  slot->transform().SetParent(&playerObject->transform(), false);
  controller->characterSlot = slot;
  playerObject->SetActive(false);

  engine::SceneObject* setup = engine::SceneObject::Create("Collider Setup");
  auto* colliderSetup = setup->AddComponent<CharacterCollider>();

  engine::SceneObject* run = engine::SceneObject::Create("Run");
  manager = run->AddComponent<LevelManagerDive>();
  manager->characterController = controller;
  manager->characterColliderInstance = colliderSetup;
  manager->consumableDatabase.consumbales = {powerUp};
  for (int i = 0; i < 6; ++i) {
    engine::SceneObject* trolley = engine::SceneObject::Create("Trolley " + std::to_string(i));
    trolley->transform().SetParent(&run->transform(), false);
    trolley->SetActive(false);
    manager->trolleys.push_back(trolley);
  }
}

void RunFixture::StartRun() {
  manager->Begin();
  manager->StartCountdown();
  // Gives the countdown at most 200 frames, about 6.7 s. A failed ASSERT leaves only this
  // function, so the calling test still runs on.
  for (int i = 0; i < 200 && !manager->IsMoving(); ++i) Frames(1);
  ASSERT_TRUE(manager->IsMoving());
}

int RunFixture::CopiesOf(const std::string& name) const {
  int count = 0;
  // Held in a std::function so that it can call itself for the children. Names must match exactly.
  std::function<void(engine::SceneObject&)> visit = [&](engine::SceneObject& o) {
    if (o.name() == name) ++count;
    for (const auto& child : o.children()) visit(*child);
  };
  for (engine::Scene* scene : engine::Engine::Get().OpenScenes())
    for (engine::SceneObject* root : scene->GetRootObjects()) visit(*root);
  return count;
}
