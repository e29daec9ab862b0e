#include "game/shop/shop_ui_dive.h"

#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "game/data/player_data_dive.h"
#include "game/frame/game_manager.h"
#include "game/shop/character_room.h"
#include "game/shop/shortfall_text.h"

void ShopUIDive::Start() {
  consumableDatabase.Load();
  for (ShopList* list :
       {static_cast<ShopList*>(itemList.get()), static_cast<ShopList*>(characterList.get()),
        static_cast<ShopList*>(accessoriesList.get()), static_cast<ShopList*>(themeList.get())})
    ConnectFeedback(list);
  if (itemList)
    ClearItemList.AddListener(this, [list = itemList] {
      if (list) list->ClearItemList();
    });
  if (scaneName == "ShopDive") {
    if (characterList)
      ClearItemList.AddListener(this, [list = characterList] {
        if (list) list->ClearItemList();
      });
    if (accessoriesList)
      ClearItemList.AddListener(this, [list = accessoriesList] {
        if (list) list->ClearItemList();
      });
  }
  if (!itemList) {
    engine::Log::Error("The shop has no power-up list to open", this);
    return;
  }
  m_OpenList = itemList.get();
  prevButton = itemListButton;
  if (prevButton) prevButton->SetInteractable(false);
  itemList->Open();
}

void ShopUIDive::Update() {
  if (const PlayerDataDive* data = PlayerDataDive::Instance()) {
    // The counters are rewritten on every update, so a purchase does not have to notify them.
    if (coinCounter) coinCounter->text = std::to_string(data->coins().GetValue());
    if (premiumCounter) premiumCounter->text = std::to_string(data->premium().GetValue());
  }
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  // While the message is showing, Escape clicks the message's own button and leaves the scene
  // open.
  if (getHalosMessage && getHalosMessage->activeSelf()) {
    if (getHalosMessageQuite) getHalosMessageQuite->Click();
  } else {
    CloseScene();
  }
}

void ShopUIDive::CloseScene() {
  // The unloading runs over the next frames; a second close meanwhile must not start another.
  if (m_Closing) return;
  m_Closing = true;
  // The rows are given back before the unload is requested, while the lists that hold them still
  // exist.
  ClearItemList.Invoke();
  engine::SceneManager::Get().UnloadSceneAsync(scaneName);
  const GameManager* manager = GameManager::Instance();
  AState* top = manager ? manager->topState() : nullptr;
  // The state on top may offer either interface, both or neither, so each is tried on its own. A
  // null top is harmless, as dynamic_cast then yields null.
  if (auto* gameOver = dynamic_cast<IGameOverButtons*>(top)) gameOver->RefreshButtons();
  if (auto* loadout = dynamic_cast<ICharacterRoom*>(top)) loadout->Refresh(true);
}

void ShopUIDive::ConnectFeedback(ShopList* list) {
  if (!list) return;
  const engine::Ref<ShopUIDive> self = this;
  list->onPurchased = [self](const std::string& text) {
    if (self && self->purchaseNotice) self->purchaseNotice->Show(text);
  };
  list->onShortfall = [self](const currency_words::Shortfall& shortfall) {
    if (self) self->ShowShortfall(shortfall);
  };
}

void ShopUIDive::ShowShortfall(const currency_words::Shortfall& shortfall) {
  if (!getHalosMessage) return;
  if (ShortfallText* message = ShortfallText::Of(getHalosMessage.get()))
    message->Show(shortfall);
  else
    engine::Log::Warning("The get-halos window has no message to say what is missing", this);
  getHalosMessage->SetActive(true);
}

void ShopUIDive::CloseGetHalosMessage() {
  if (getHalosMessage) getHalosMessage->SetActive(false);
}

// Makes list the open one and tab the disabled button. Without a list it returns before touching
// anything, so the current tab stays open.
void ShopUIDive::OpenTab(ShopList* list, engine::Button* tab) {
  if (!list) return;
  // Closing must come before opening because both may be the same list: the other way round, Close
  // would hide the list just opened and drop its refreshes.
  if (m_OpenList) m_OpenList->Close();
  list->Open();
  // The old tab is enabled before the new one is disabled, so choosing the same tab again still
  // leaves it disabled.
  if (prevButton) prevButton->SetInteractable(true);
  m_OpenList = list;
  prevButton = tab;
  if (prevButton) prevButton->SetInteractable(false);
}

void ShopUIDive::OpenItemList() {
  OpenTab(itemList.get(), itemListButton.get());
}

void ShopUIDive::OpenCharacterList() {
  OpenTab(characterList.get(), characterListButton.get());
}

void ShopUIDive::OpenAccessoriesList() {
  OpenTab(accessoriesList.get(), accessoriesListButton.get());
}

void ShopUIDive::OpenThemeList() {
  // Like every tab: the themes tab shows itself chosen and gives the one before back to the player.
  OpenTab(themeList.get(), themeListButton.get());
}

void ShopUIDive::Reflect(engine::TypeBuilder<ShopUIDive>& t) {
  t.Field("consumableDatabase", &ShopUIDive::consumableDatabase)
      .Field("itemList", &ShopUIDive::itemList)
      .Field("characterList", &ShopUIDive::characterList)
      .Field("accessoriesList", &ShopUIDive::accessoriesList)
      .Field("themeList", &ShopUIDive::themeList)
      .Field("scaneName", &ShopUIDive::scaneName)
      .Field("coinCounter", &ShopUIDive::coinCounter)
      .Field("premiumCounter", &ShopUIDive::premiumCounter)
      .Field("getHalosMessageQuite", &ShopUIDive::getHalosMessageQuite)
      .Field("getHalosMessage", &ShopUIDive::getHalosMessage)
      .Field("purchaseNotice", &ShopUIDive::purchaseNotice)
      .Field("itemListButton", &ShopUIDive::itemListButton)
      .Field("characterListButton", &ShopUIDive::characterListButton)
      .Field("accessoriesListButton", &ShopUIDive::accessoriesListButton)
      .Field("themeListButton", &ShopUIDive::themeListButton)
      .Field("prevButton", &ShopUIDive::prevButton)
      .Op("OpenItemList", &ShopUIDive::OpenItemList)
      .Op("OpenCharacterList", &ShopUIDive::OpenCharacterList)
      .Op("OpenThemeList", &ShopUIDive::OpenThemeList)
      .Op("OpenAccessoriesList", &ShopUIDive::OpenAccessoriesList)
      .Op("CloseScene", &ShopUIDive::CloseScene)
      .Op("CloseGetHalosMessage", &ShopUIDive::CloseGetHalosMessage);
}

NIMBORA_REGISTER_COMPONENT(ShopUIDive, "ShopUIDive", engine::Component)
