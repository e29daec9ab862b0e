/*
 * Holds theme content as plain data, with no logic of its own. A new record gets its starting
 * values from the member initialisers, and Reflect then ties each member to the text key that
 * reflection knows it by. The member list and the key list have to be kept in step by hand.
 */
#pragma once
// An older kind of theme record, kept so that content holding one still loads; nothing reads it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"

struct ThemeDataJunkyard {
  std::string themeName;
  int cost = 0;
  int premiumCost = 0;
  std::shared_ptr<engine::Sprite> themeIcon;
  std::vector<engine::Ref<engine::SceneObject>> zones;
  engine::Ref<engine::SceneObject> collectible;
  engine::Ref<engine::SceneObject> premiumCollectible;
  std::vector<engine::Ref<engine::SceneObject>> clouds;
  // The three cloud settings start from working values instead of zero, so a record that is only
  // default-constructed already carries them.
  engine::Vec3 cloudMinimumDistance{0.0f, 20.0f, 15.0f};
  engine::Vec3 cloudSpread{5.0f, 0.0f, 1.0f};
  int cloudNumber = 10;
  engine::Ref<engine::SceneObject> skyMesh;
  engine::Ref<engine::SceneObject> UIGroundMesh;
  engine::Color fogColor;

  // Keys match the member spelling exactly, including the capitals of UIGroundMesh. Changing a key
  // string breaks content that uses it, while a member left out here stays unknown to reflection.
  static void Reflect(engine::TypeBuilder<ThemeDataJunkyard>& t) {
    t.Field("themeName", &ThemeDataJunkyard::themeName)
        .Field("cost", &ThemeDataJunkyard::cost)
        .Field("premiumCost", &ThemeDataJunkyard::premiumCost)
        .Field("themeIcon", &ThemeDataJunkyard::themeIcon)
        .Field("zones", &ThemeDataJunkyard::zones)
        .Field("collectible", &ThemeDataJunkyard::collectible)
        .Field("premiumCollectible", &ThemeDataJunkyard::premiumCollectible)
        .Field("clouds", &ThemeDataJunkyard::clouds)
        .Field("cloudMinimumDistance", &ThemeDataJunkyard::cloudMinimumDistance)
        .Field("cloudSpread", &ThemeDataJunkyard::cloudSpread)
        .Field("cloudNumber", &ThemeDataJunkyard::cloudNumber)
        .Field("skyMesh", &ThemeDataJunkyard::skyMesh)
        .Field("UIGroundMesh", &ThemeDataJunkyard::UIGroundMesh)
        .Field("fogColor", &ThemeDataJunkyard::fogColor);
  }
};
