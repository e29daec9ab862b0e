#include "game/shop/shop_accessories_list_dive.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "game/character/character.h"
#include "game/character/character_accessories.h"
#include "game/data/player_data_dive.h"
#include "game/frame/data_manager.h"
#include "game/shop/ownership.h"

using RuraDARizoravor::Data::DataManager;

namespace {

const ICharacterDatabase* Characters() {
  const DataManager* manager = DataManager::Instance();
  return manager ? manager->CharacterDatabase() : nullptr;
}

const IAccessoriesDatabase* Accessories() {
  const DataManager* manager = DataManager::Instance();
  return manager ? manager->AccessoriesDatabase() : nullptr;
}

}  // namespace

void ShopAccessoriesListDive::Awake() {
  // The page passed by the event is ignored, because SelectCharacter reads the current page itself
  // and so can also be run without an argument.
  if (horizontalScrollSnap)
    horizontalScrollSnap->onPageChanged.AddListener(this, [this](int) { SelectCharacter(); });
}

void ShopAccessoriesListDive::Populate() {
  ForgetRows();
  ClearItemList();
  populatedCharacters.clear();
  PlayerDataDive* data = PlayerDataDive::Instance();
  const ICharacterDatabase* database = Characters();
  const ICharacterDatabase::Map* characters = database ? database->Dictionary() : nullptr;
  if (!data || !characters) return;
  for (const auto& [name, entry] : *characters) {
    Character* c = entry.get();
    // Characters without body parts or not owned get no page.
    if (!c || c->bodyParts.empty() || !shop::Contains(data->characters(), c->characterName)) continue;
    // Taken before the character is appended, so it is the index the character is about to
    // receive: with two entries already listed, the page is 2.
    if (c->characterName == "Ad") startingPage = static_cast<int>(populatedCharacters.size());
    populatedCharacters.push_back(c);
    if (characterIconTemplate && characterIconConteiner) {
      engine::SceneObject* copy = engine::Instantiate(characterIconTemplate->sceneObject(),
                                                      &characterIconConteiner->transform(), false);
      auto* selector = copy ? copy->GetComponent<ShopCharacterSelector>() : nullptr;
      if (selector && selector->icon) selector->icon->sprite = c->icon;
    }
  }
  // The first rows belong to "Ad" whichever page is showing, until a page change replaces them.
  // The database cannot be null here, since its map was found above.
  const Character* ad = database->GetCharacter("Ad");
  if (!ad || ad->accessories.empty()) return;
  BuildRows(*ad);
}

void ShopAccessoriesListDive::SelectCharacter() {
  ForgetRows();
  ClearItemList();
  if (!horizontalScrollSnap) return;
  const int page = horizontalScrollSnap->currentPage();
  // The strip's page may lie outside the list, for example while no character is populated; the
  // rows then stay cleared.
  if (page < 0 || static_cast<size_t>(page) >= populatedCharacters.size()) return;
  const Character* shown = populatedCharacters[static_cast<size_t>(page)].get();
  const ICharacterDatabase* database = Characters();
  // The strip's character only supplies the name; its accessories are judged against the current
  // database entry.
  const Character* c = shown && database ? database->GetCharacter(shown->characterName) : nullptr;
  if (!c || c->bodyParts.empty()) return;
  BuildRows(*c);
}

void ShopAccessoriesListDive::BuildRows(const Character& character) {
  const IAccessoriesDatabase* database = Accessories();
  const IAccessoriesDatabase::IntMap* byKey = database ? database->DictionaryInt() : nullptr;
  if (!byKey) return;
  for (const auto& [key, entry] : *byKey) {
    const CharacterAccessories* a = entry.get();
    if (!a || !shop::Fits(*a, character)) continue;
    ShopItemListItem* row = TakePooledRow();
    // When no row is available the list ends here, and the remaining accessories are not shown.
    if (!row) return;
    row->SetButtonSprite(row->buyButtonSprite);
    if (row->nameText) row->nameText->text = a->accessoryName;
    if (row->icon) row->icon->sprite = a->accessoryIcon;
    ShowPrices(*row, a->cost, a->premiumCost);
    const std::string compound = shop::CompoundName(character.characterName, a->accessoryName);
    // The handlers below outlive this loop, so they hold copies of the prices instead of the
    // accessory pointer.
    const int cost = a->cost;
    const int premiumCost = a->premiumCost;
    row->ReplaceHandler(this, [this, compound, cost, premiumCost] { Buy(compound, cost, premiumCost); });
    // A reference that can be tested replaces the raw pointer, so a refresh that runs after the
    // row is gone skips it.
    const engine::Ref<ShopItemListItem> rowRef(row);
    AddRefresh([this, rowRef, compound, cost, premiumCost] {
      if (rowRef) RefreshButton(*rowRef, compound, cost, premiumCost);
    });
  }
}

void ShopAccessoriesListDive::RefreshButton(ShopItemListItem& row, const std::string& compoundName, int cost,
                                            int premiumCost) {
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data) return;
  // The row is reset first because it may still show an earlier state, and ownership comes last so
  // that its look overrides the one chosen by price.
  ResetBuyButton(row);
  row.SetInteractable(CanPay(*data, cost, premiumCost));
  if (shop::Contains(data->characterAccessories(), compoundName)) {
    MarkOwned(row);
    row.SetButtonColor(engine::Color{0, 0, 0, 0});
  }
}

void ShopAccessoriesListDive::Buy(const std::string& name, int cost, int premiumCost) {
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data || shop::Contains(data->characterAccessories(), name)) return;
  if (!Pay(*data, cost, premiumCost)) return;
  data->AddAccessory(name);
  data->Save();
  Refresh();
}

void ShopAccessoriesListDive::Open() {
  ShopList::Open();
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!horizontalScrollSnap) return;
  if (data && data->characters().size() > 1) {
    horizontalScrollSnap->startingPage = startingPage;
    horizontalScrollSnap->SetEnabled(true);
    horizontalScrollSnap->TakePages();
    horizontalScrollSnap->GoToPage(startingPage);
  } else {
    // With at most one owned character there is nothing to page through. The strip is disabled and
    // the first icon gets the selected size directly: a selectedPageScale of 0.5 gives a scale of
    // 1.5.
    horizontalScrollSnap->SetEnabled(false);
    const std::vector<ShopCharacterSelector*> icons = Icons();
    if (!icons.empty() && icons.front()->icon)
      icons.front()->icon->transform().SetLocalScale(
          engine::Vec3(horizontalScrollSnap->selectedPageScale + 1.0f));
  }
}

void ShopAccessoriesListDive::Close() {
  ShopList::Close();
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data || data->characters().size() <= 1) {
    // On this path Open never had the strip take its pages, so the icon has to be destroyed here.
    const std::vector<ShopCharacterSelector*> icons = Icons();
    if (!icons.empty()) {
      engine::SceneObject& only = icons.front()->sceneObject();
      // Destruction can be pending for a while, so the icon is hidden at once.
      only.SetActive(false);
      engine::Destroy(only);
    }
  }
  if (!horizontalScrollSnap) return;
  horizontalScrollSnap->startingPage = horizontalScrollSnap->currentPage();
  // Works on a copy of the page list; the strip's own list is emptied after the loop.
  std::vector<engine::SceneObject*> pages = horizontalScrollSnap->pages();
  if (pages.empty()) return;
  for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
    (*page)->SetActive(false);
    engine::Destroy(**page);
  }
  horizontalScrollSnap->RemoveAllPages();
}

// Skips icons awaiting destruction, so reopening soon after a close does not pick up one from the
// previous visit.
std::vector<ShopCharacterSelector*> ShopAccessoriesListDive::Icons() const {
  std::vector<ShopCharacterSelector*> icons;
  if (!characterIconConteiner) return icons;
  for (const auto& child : characterIconConteiner->children())
    if (auto* selector = child->IsDestroyPending() ? nullptr : child->GetComponent<ShopCharacterSelector>())
      icons.push_back(selector);
  return icons;
}

void ShopAccessoriesListDive::Reflect(engine::TypeBuilder<ShopAccessoriesListDive>& t) {
  t.Field("characterIconTemplate", &ShopAccessoriesListDive::characterIconTemplate)
      .Field("characterIconConteiner", &ShopAccessoriesListDive::characterIconConteiner)
      .Field("horizontalScrollSnap", &ShopAccessoriesListDive::horizontalScrollSnap)
      .Field("startingPage", &ShopAccessoriesListDive::startingPage)
      .Op("SelectCharacter", &ShopAccessoriesListDive::SelectCharacter);
}

NIMBORA_REGISTER_COMPONENT(ShopAccessoriesListDive, "ShopAccessoriesListDive", ShopList)
