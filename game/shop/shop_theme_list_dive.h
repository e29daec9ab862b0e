#pragma once
// ShopThemeListDive: the shop's theme list; a purchase makes the theme owned. Its rows are
// fresh copies, destroyed on every rebuild.

#include <string>

#include "game/frame/theme_data_dive.h"
#include "game/shop/shop_list.h"

class ShopThemeListDive : public ShopList {
  NIMBORA_COMPONENT(ShopThemeListDive)
 public:
  void Populate() override;
  void RefreshButton(ShopItemListItem& row, const ThemeDataDive& t);
  void Buy(const ThemeDataDive& t);

  static void Reflect(engine::TypeBuilder<ShopThemeListDive>&) {}

 private:
  static const ThemeDataDive* Theme(const std::string& name);
};
