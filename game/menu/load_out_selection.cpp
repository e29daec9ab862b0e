// The loadout's character and accessory selection: the character strip, the accessory strip of
// the accessories that fit the displayed character, the live model, and the character room.

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody2d.h"
#include "game/data/player_data_dive.h"
#include "game/frame/data_manager.h"
#include "game/framework/poolable.h"
#include "game/menu/helpers.h"
#include "game/menu/load_out_state_dive.h"
#include "game/menu/selection_marker.h"

using RuraDARizoravor::Data::DataManager;
using RuraDARizoravor::Experemental::Utilities::Poolable;

namespace {

// Null while there is no DataManager; the callers here test the result, as they do with
// Accessories.
ICharacterDatabase* Characters() {
  DataManager* content = DataManager::Instance();
  return content ? content->CharacterDatabase() : nullptr;
}

IAccessoriesDatabase* Accessories() {
  DataManager* content = DataManager::Instance();
  return content ? content->AccessoriesDatabase() : nullptr;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Fit is a matter of content: the accessory has a placement of non-zero width on the character.
bool Fits(const CharacterAccessories& accessory, const Character& character) {
  // A negative ID would turn into a huge index in this cast, so the one bounds test below covers
  // both ends.
  const auto id = static_cast<size_t>(character.characterID);
  return id < accessory.accessoriesPositionData.size() &&
         accessory.accessoriesPositionData[id].scale.x != 0.0f;
}

// The first poolable object below root, skipping those already on their way out: a copy without
// a pool is destroyed at the end of the frame and would otherwise be found again.
engine::SceneObject* FirstPoolableBelow(const engine::SceneObject& root) {
  // The search goes depth first, and a child that is inactive or about to be destroyed is skipped
  // together with everything below it.
  for (const auto& child : root.children()) {
    if (!child->activeSelf() || child->DestroyScheduled()) continue;
    if (child->GetComponent<Poolable>()) return child.get();
    if (engine::SceneObject* found = FirstPoolableBelow(*child)) return found;
  }
  return nullptr;
}

}  // namespace

// The result is null when the pool hands out nothing, so callers test it before they ask for a
// component. Without a container the icon stays where the pool left it.
engine::SceneObject* LoadOutStateDive::TakeIcon(const engine::SceneObject& original,
                                                engine::SceneObject* container) {
  engine::SceneObject* icon = Poolable::TryGetPoolable(&original);
  if (icon && container) icon->transform().SetParent(&container->transform(), false);
  return icon;
}

// Builds the strip in the database's own order. A character's index in populatedCharacters is also
// its index in charSelectorItems and the number saved as the used character, so null entries are
// left out of both lists alike.
void LoadOutStateDive::LoadCharMenu() {
  populatedCharacters.clear();
  ICharacterDatabase* database = Characters();
  const ICharacterDatabase::Map* characters = database ? database->Dictionary() : nullptr;
  // Sized by the whole map up front: slots that null entries leave over stay empty at the end, and
  // the marker pass skips them.
  charSelectorItems.assign(characters ? characters->size() : 0, nullptr);
  PlayerDataDive* data = Player("build the character strip");
  if (!characters || !data) return;
  size_t slot = 0;
  for (const auto& [name, entry] : *characters) {
    Character* character = entry.get();
    if (!character) continue;
    populatedCharacters.emplace_back(character);
    if (horizontalScrollSnap) horizontalScrollSnap->startingPage = data->usedCharacter();
    if (!characterIconTemplate) continue;
    engine::SceneObject* icon = TakeIcon(characterIconTemplate->sceneObject(), characterIconConteiner.get());
    ShopCharacterSelector* selector = icon ? icon->GetComponent<ShopCharacterSelector>() : nullptr;
    // The slot is used up even when the icon or its selector is missing, so the icons after it
    // still match their characters.
    charSelectorItems[slot++] = selector;
    if (selector && selector->icon) selector->icon->sprite = character->icon;
  }
  if (characterScrollList) characterScrollList->SetActive(true);
  RefreshCharSelectorMarkers();
}

void LoadOutStateDive::RefreshCharSelectorMarkers() {
  PlayerDataDive* data = Player("mark the characters");
  if (!data) return;
  for (size_t i = 0; i < charSelectorItems.size(); ++i) {
    ShopCharacterSelector* selector = charSelectorItems[i].get();
    if (!selector) continue;
    const Character* character = i < populatedCharacters.size() ? populatedCharacters[i].get() : nullptr;
    SelectionMark mark = SelectionMark::NONE;
    // In use is tested first and wins over owned, so the used character gets that mark whether or
    // not the player owns it.
    if (static_cast<int>(i) == data->usedCharacter())
      mark = SelectionMark::IN_USE;
    else if (character && Contains(data->characters(), character->characterName))
      mark = SelectionMark::OWNED;
    ShowSelectionMark(selector->Marker.get(), selector->markerSprites, mark);
  }
}

void LoadOutStateDive::RefreshAccessoriesSelectorMarkers() {
  PlayerDataDive* data = Player("mark the accessories");
  if (!data) return;
  const auto used = std::find(m_OwnedAccesories.begin(), m_OwnedAccesories.end(), data->usedAccessory());
  // Page 0 stands for no accessory, so position p in the list is page p + 1. With the list {2, 5,
  // 7} and 5 saved, page 2 is in use; a saved -1, or a key that isn't listed, marks page 0.
  const size_t inUsePage =
      used == m_OwnedAccesories.end() ? 0 : static_cast<size_t>(used - m_OwnedAccesories.begin()) + 1;
  const int shownIndex = data->usedCharacter();
  const Character* shown = shownIndex >= 0 && static_cast<size_t>(shownIndex) < populatedCharacters.size()
                               ? populatedCharacters[static_cast<size_t>(shownIndex)].get()
                               : nullptr;
  IAccessoriesDatabase* accessories = Accessories();
  for (size_t page = 0; page < accessoriesSelectorItems.size(); ++page) {
    SelectorIcon* icon = accessoriesSelectorItems[page].get();
    if (!icon) continue;
    SelectionMark mark = SelectionMark::NONE;
    if (page == inUsePage) {
      mark = SelectionMark::IN_USE;
    } else if (page > 0 && page - 1 < m_OwnedAccesories.size() && shown && accessories) {
      const CharacterAccessories* accessory = accessories->GetAccessory(m_OwnedAccesories[page - 1]);
      // Ownership is stored per pair, as the character's name, a colon and the accessory's name,
      // so an accessory owned for one character isn't marked as owned on another.
      if (accessory &&
          Contains(data->characterAccessories(), shown->characterName + ":" + accessory->accessoryName))
        mark = SelectionMark::OWNED;
    }
    ShowSelectionMark(icon->Marker.get(), icon->markerSprites, mark);
  }
}

// Null means the player's data, the database or the chosen entry isn't there at the moment;
// PopulateCharactersNew keeps asking until it gets a character.
Character* LoadOutStateDive::LookUpUsedCharacter() const {
  PlayerDataDive* data = PlayerDataDive::Instance();
  ICharacterDatabase* database = Characters();
  if (!data || !database) return nullptr;
  const int used = data->usedCharacter();
  if (used < 0) return nullptr;
  const auto index = static_cast<size_t>(used);
  if (index < populatedCharacters.size()) {
    const Character* listed = populatedCharacters[index].get();
    // The strip only supplies the name here; the character itself comes from the database as it is
    // now.
    return listed ? database->GetCharacter(listed->characterName) : nullptr;
  }
  // A strip built while packaged content was still arriving lists fewer characters than the
  // player may have chosen; the database's own order is the strip's order.
  const ICharacterDatabase::Map* characters = database->Dictionary();
  if (!characters) return nullptr;
  size_t position = 0;
  for (const auto& [name, entry] : *characters) {
    // Null entries aren't counted, just as LoadCharMenu leaves them out: in a map holding A, null
    // and B, index 1 means B.
    if (!entry) continue;
    if (position++ == index) return entry.get();
  }
  return nullptr;
}

// Fills m_OwnedAccesories with the keys of the accessories that fit the character, owned or not,
// and makes their pages. Ownership is shown only later, by the markers.
void LoadOutStateDive::ListFittingAccessories(const Character& character) {
  m_OwnedAccesories.clear();
  // This forgets the old icons but doesn't take them off the strip. ChangeCharacterNew and
  // ChangeCharacter clear the strip before they start a population, as the new pages are simply
  // added to the container.
  accessoriesSelectorItems.clear();
  IAccessoriesDatabase* database = Accessories();
  const IAccessoriesDatabase::IntMap* accessories = database ? database->DictionaryInt() : nullptr;
  if (!accessories) return;
  const auto addPage = [this](const std::shared_ptr<engine::Sprite>& sprite) {
    if (!accessoryIconTemplate) return;
    engine::SceneObject* page = TakeIcon(accessoryIconTemplate->sceneObject(), itemConteiner.get());
    SelectorIcon* icon = page ? page->GetComponent<SelectorIcon>() : nullptr;
    if (icon && icon->icon) icon->icon->sprite = sprite;
    // An icon without its component is still entered, as null, so an index in this list remains
    // the page number.
    accessoriesSelectorItems.emplace_back(icon);
  };
  const int count = static_cast<int>(accessories->size());
  for (int key = 0; key < count; ++key) {
    const CharacterAccessories* accessory = database->GetAccessory(key);
    if (!accessory || !Fits(*accessory, character)) continue;
    m_OwnedAccesories.push_back(key);
    // The page for no accessory is made along with the first fitting one: three fitting
    // accessories give four pages, and none gives no page at all.
    if (m_OwnedAccesories.size() == 1) addPage(noAccesoryIcon);
    addPage(accessory->accessoryIcon);
  }
}

void LoadOutStateDive::ShowModel(const Character& character) {
  engine::SceneObject* model = engine::Instantiate(character.sceneObject());
  Helpers::SetRendererLayerRecursive(*model, k_UILayer);
  if (charPosition) model->transform().SetParent(&charPosition->transform(), false);
  // The anchor is joined to the new body before the previous model is destroyed below, so it is
  // already off the old body by then.
  if (auto* body = model->GetComponent<engine::Rigidbody2D>(); body && characterAnchorLoadOut)
    characterAnchorLoadOut->connectedBody = body;
  if (engine::SceneObject* previous = m_Character.get()) engine::Destroy(*previous);
  m_Character = model;
  if (charNameDisplay) charNameDisplay->text = character.characterName;
  model->transform().SetLocalPosition(engine::Vec3(0.0f));
}

// Shows the used character: it drops or keeps the accessory, waits for the content, rebuilds the
// accessory pages and swaps the model. While it works allowChange is down, which makes
// ChangeCharacterNew and the page-driven ChangeAccessory hold back.
engine::Routine LoadOutStateDive::PopulateCharactersNew(bool isAnimatePopulation) {
  // Taken now: a population that has to wait for content ends after Enter has cleared the flag,
  // and must still keep and show the saved accessory.
  const bool keepAccessory = m_IsFirstLoadingCharacter;
  allowChange = false;
  populateCharacterDone = false;
  if (!keepAccessory) {
    if (PlayerDataDive* data = Player("drop the accessory")) data->SetUsedAccessory(-1);
    m_UsedAccessory = -1;
  }
  if (accessoriesSelector) accessoriesSelector->SetActive(false);
  // The camera slide gets a head start of 0.1 seconds, so the old model is still on show when the
  // viewport begins to move.
  if (isAnimatePopulation) {
    if (cameraAnimator) cameraAnimator->Play();
    co_await engine::WaitSeconds{0.1f};
  }
  // Another run is already at work. While that one waits for content it looks the used character
  // up afresh each second, so it will show the latest choice and this run can leave.
  if (m_IsLoadingCharacter) {
    populateCharacterDone = true;
    allowChange = true;
    co_return;
  }
  m_IsLoadingCharacter = true;
  Character* character = LookUpUsedCharacter();
  // The wait has no time limit; it asks once a second until the used character can be found.
  while (!character) {
    co_await engine::WaitSeconds{1.0f};
    character = LookUpUsedCharacter();
  }
  ListFittingAccessories(*character);
  if (keepAccessory) {
    // The saved accessory is the displayed one: stepping through the accessories starts from it.
    const PlayerDataDive* data = PlayerDataDive::Instance();
    const auto used =
        data ? std::find(m_OwnedAccesories.begin(), m_OwnedAccesories.end(), data->usedAccessory())
             : m_OwnedAccesories.end();
    // The saved value is a key but m_UsedAccessory is a position in the list: with {2, 5, 7} and 5
    // saved it becomes 1. A saved key that doesn't fit this character becomes -1, no accessory.
    m_UsedAccessory =
        used == m_OwnedAccesories.end() ? -1 : static_cast<int>(used - m_OwnedAccesories.begin());
  }
  // Adding one makes room for the leading page: -1 opens page 0 and position 1 opens page 2.
  if (scrollSnapAccessories) scrollSnapAccessories->startingPage = m_UsedAccessory + 1;
  RefreshAccessoriesSelectorMarkers();
  AccessoriesSelectorChecker(*character);
  ShowModel(*character);
  // This has to follow ShowModel, because SetupAccessory dresses the model that m_Character points
  // to.
  if (keepAccessory || m_IsCharacterCustRoom) SetupAccessory();
  m_IsLoadingCharacter = false;
  populateCharacterDone = true;
  allowChange = true;
  // Invoked last, so that listeners find the new model in place and changes allowed again.
  onCharacterShown.Invoke();
}

// Picks one of three displays: the locked label for a character the player doesn't own, the notice
// that there are no accessories when none fits, or else the selector. The first two cases don't
// hide the selector themselves; PopulateCharactersNew has done so before the call.
void LoadOutStateDive::AccessoriesSelectorChecker(const Character& character) {
  PlayerDataDive* data = Player("show the accessory selector");
  const bool owned = data && Contains(data->characters(), character.characterName);
  const auto show = [](const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
  };
  if (!owned) {
    show(characterLockedLabel, true);
    show(noAccessoryIconDisplay, false);
  } else if (m_OwnedAccesories.empty()) {
    show(characterLockedLabel, false);
    show(noAccessoryIconDisplay, true);
  } else {
    show(noAccessoryIconDisplay, false);
    show(characterLockedLabel, false);
    // Leaving the state disables the strip; showing the selector brings it back with its pages.
    if (scrollSnapAccessories) scrollSnapAccessories->SetEnabled(true);
    show(accessoriesSelector, true);
  }
}

void LoadOutStateDive::SetupAccessory() {
  PlayerDataDive* data = Player("put on the accessory");
  if (!data) return;
  const int used = data->usedAccessory();
  // Without a model this step is skipped, but the name below is still brought up to date. The
  // model is told about -1 as well as about real keys.
  if (Character* model = m_Character ? m_Character->GetComponent<Character>() : nullptr)
    model->SetupAccesory(used);
  if (!accesoryNameDisplay) return;
  IAccessoriesDatabase* accessories = Accessories();
  // Both -1 and a key the database doesn't know end up as "None" on the label.
  const CharacterAccessories* accessory =
      used == -1 || !accessories ? nullptr : accessories->GetAccessory(used);
  accesoryNameDisplay->text = accessory ? accessory->accessoryName : "None";
}

void LoadOutStateDive::ChangeCharacterNew(int dir) {
  PlayerDataDive* data = Player("change the character");
  if (!data) return;
  // In the character room the strip's current page is the choice and dir is ignored. Elsewhere dir
  // is itself the index of the character, not a step as it is in ChangeCharacter.
  const int index = m_IsCharacterCustRoom && horizontalScrollSnap ? horizontalScrollSnap->currentPage() : dir;
  data->SetUsedCharacter(index);
  m_UsedCharacterTemp = index;
  // The choice is already saved at this point. A change made during a population starts no second
  // one, but the running one still picks it up if it hasn't looked the character up yet.
  if (!allowChange) return;
  ClearItemsList(scrollSnapAccessories.get());
  StartRoutine(PopulateCharactersNew(true));
}

void LoadOutStateDive::ChangeCharacter(int dir) {
  PlayerDataDive* data = Player("change the character");
  if (!data) return;
  const int owned = static_cast<int>(data->characters().size());
  int index = data->usedCharacter() + dir;
  // The index wraps at both ends: with three owned characters, a step of 1 from 2 goes to 0 and a
  // step of -1 from 0 goes to 2.
  if (index >= owned)
    index = 0;
  else if (index < 0)
    index = owned - 1;
  data->SetUsedCharacter(index);
  m_UsedCharacterTemp = index;
  if (scrollSnapAccessories) {
    // The pages are destroyed here, whereas ChangeCharacterNew gives them back to the pool through
    // ClearItemsList. The strip has to drop its list afterwards, or it would go on holding pages
    // that are on their way out.
    std::vector<engine::SceneObject*> pages = scrollSnapAccessories->pages();
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) engine::Destroy(**page);
    scrollSnapAccessories->RemoveAllPages();
  }
  StartRoutine(PopulateCharactersNew(true));
}

void LoadOutStateDive::ChangeAccessory(int dir) {
  PlayerDataDive* data = Player("change the accessory");
  if (!data) return;
  // Kept signed because m_UsedAccessory can be -1, which compared with an unsigned size would
  // count as a huge number.
  const int count = static_cast<int>(m_OwnedAccesories.size());
  m_UsedAccessory += dir;
  // The steps run through -1 to count - 1, where -1 is no accessory. With three accessories, going
  // on from 2 leads to -1, and going back from -1 gives -2, which becomes 2. With none, both
  // directions end at -1.
  if (m_UsedAccessory >= count)
    m_UsedAccessory = -1;
  else if (m_UsedAccessory < -1)
    m_UsedAccessory = count - 1;
  data->SetUsedAccessory(m_UsedAccessory == -1 ? -1
                                               : m_OwnedAccesories[static_cast<size_t>(m_UsedAccessory)]);
  SetupAccessory();
}

void LoadOutStateDive::ChangeAccessory() {
  // While a population runs, the strip's pages and m_OwnedAccesories may belong to different
  // characters, so a page number can't be trusted to name an accessory.
  if (!allowChange || !scrollSnapAccessories) return;
  PlayerDataDive* data = Player("change the accessory");
  if (!data) return;
  const int page = scrollSnapAccessories->currentPage();
  // A page equal to the list's size is valid because of the leading page: with {2, 5, 7}, page 3
  // saves key 7. Anything beyond would index past the list.
  if (page < 0 || page > static_cast<int>(m_OwnedAccesories.size())) return;
  m_UsedAccessory = page - 1;
  data->SetUsedAccessory(page == 0 ? -1 : m_OwnedAccesories[static_cast<size_t>(page - 1)]);
  SetupAccessory();
}

void LoadOutStateDive::ClearItemsList(engine::PageSnapStrip* strip) {
  if (!strip) return;
  if (engine::UiRect* container = strip->pageContainer.get()) {
    // The count is read once, before pooling can change the children. Each pass searches again
    // from the top instead of walking a list that shifts under it, and the count keeps the loop
    // finite even if an item can still be found after TryPool.
    const int children = container->transform().childCount();
    for (int i = 0; i < children; ++i) {
      engine::SceneObject* item = FirstPoolableBelow(container->sceneObject());
      if (!item) break;
      Poolable::TryPool(item);
    }
  }
  // The strip drops its pages even when it has no container, so that no reference to a pooled icon
  // stays behind.
  strip->RemoveAllPages();
}

// While the flag is set, ChangeCharacterNew reads its choice from the character strip, and
// PopulateCharactersNew calls SetupAccessory after each model swap instead of only on the first
// load.
void LoadOutStateDive::InCharacterRoom(bool input) {
  m_IsCharacterCustRoom = input;
}
