#include "game/shop/shop_theme_list_dive.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/data/player_data_dive.h"
#include "game/frame/data_manager.h"
#include "game/shop/ownership.h"

using RuraDARizoravor::Data::DataManager;

namespace {
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};
}  // namespace

void ShopThemeListDive::Populate() {
  ForgetRows();
  if (listRoot) {
    // The children are gathered first so that the loop below does not walk the root's own list
    // while it destroys them. Everything under listRoot goes, so only rows belong there.
    std::vector<engine::SceneObject*> children;
    for (const auto& child : listRoot->children())
      if (!child->IsDestroyPending()) children.push_back(child.get());
    for (engine::SceneObject* child : children) {
      // Destruction waits until the end of the frame; without hiding them, the old rows would show
      // together with the new ones until then.
      child->SetActive(false);
      engine::Destroy(*child);
    }
  }
  const DataManager* manager = DataManager::Instance();
  const IThemeDatabase* database = manager ? manager->ThemeDatabase() : nullptr;
  const IThemeDatabase::Map* themes = database ? database->Dictionary() : nullptr;
  if (!themes) return;
  for (const auto& [name, theme] : *themes) {
    ShopItemListItem* row = TakeNewRow();
    if (!row) return;
    if (row->nameText) row->nameText->text = theme.themeName;
    if (row->icon) row->icon->sprite = theme.themeIcon;
    // The coin price is written even when it is 0, whereas ShowPrices would hide its group.
    if (row->priceText) row->priceText->text = std::to_string(theme.cost);
    row->ShowPremiumGroup(theme.premiumCost > 0);
    if (theme.premiumCost > 0 && row->premiumText) row->premiumText->text = std::to_string(theme.premiumCost);
    // Themes are looked up again when used: the database may be rebuilt while the shop is open.
    const std::string themeName = name;
    if (row->buyButton) {
      // No handlers are removed first: the row is a new copy and has never served another item.
      row->buyButton->onClick.AddListener(this, [this, themeName] {
        if (const ThemeDataDive* t = Theme(themeName)) Buy(*t);
      });
    }
    const engine::Ref<ShopItemListItem> rowRef(row);
    AddRefresh([this, rowRef, themeName] {
      const ThemeDataDive* t = Theme(themeName);
      if (rowRef && t) RefreshButton(*rowRef, *t);
    });
  }
}

// Nothing here turns the button back on or restores its label. That relies on each purchase ending
// in Populate, which supplies new rows.
void ShopThemeListDive::RefreshButton(ShopItemListItem& row, const ThemeDataDive& t) {
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data) return;
  // With a cost of 500 and 300 coins, the button is disabled and the price turns red; at exactly
  // 500 coins it stays black and the button is left alone.
  const bool coinsShort = data->coins().GetValue() < t.cost;
  if (coinsShort) row.SetInteractable(false);
  if (row.priceText) row.priceText->color = coinsShort ? kRed : kBlack;
  const bool premiumShort = data->premium().GetValue() < t.premiumCost;
  if (premiumShort) row.SetInteractable(false);
  if (row.premiumText) row.premiumText->color = premiumShort ? kRed : kBlack;
  // Comes last so that an owned theme reads "Owned" whether or not the player could pay for it.
  if (shop::Contains(data->themes(), t.themeName)) MarkOwned(row);
}

void ShopThemeListDive::Buy(const ThemeDataDive& t) {
  PlayerDataDive* data = PlayerDataDive::Instance();
  if (!data || shop::Contains(data->themes(), t.themeName)) return;
  if (!Pay(*data, t.cost, t.premiumCost)) return;
  data->AddTheme(t.themeName);
  data->Save();
  Populate();
}

// Returns null when the manager or the database is absent, so callers test the result. The pointer
// is meant for use at once, not for keeping across a database rebuild.
const ThemeDataDive* ShopThemeListDive::Theme(const std::string& name) {
  const DataManager* manager = DataManager::Instance();
  const IThemeDatabase* database = manager ? manager->ThemeDatabase() : nullptr;
  return database ? database->GetThemeData(name) : nullptr;
}

NIMBORA_REGISTER_COMPONENT(ShopThemeListDive, "ShopThemeListDive", ShopList)
