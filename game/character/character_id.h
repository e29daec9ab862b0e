/*
 * Defines two enums with fixed numbers and gives the reflection layer a table of names for each.
 * The numbers and the tables are separate lists that have to be kept in step by hand.
 */
#pragma once
// The playable characters by index (into an accessory's per-character placement), and the body
// parts an accessory can be worn on.

#include <utility>

#include "engine/reflect/field_traits.h"

// The values index per-character data, so renumbering them would hand existing placements to other
// characters. A new value also needs a name below and a higher kCharacterCount in the content
// check, which demands one placement entry per character.
enum class CharacterID { AD = 0, VUDE = 1, VO_RIVA = 2, ZIZUR = 3, ZEDA_DAR = 4, VU_DUDOZE = 5, DODU = 6 };

enum class AccessoryParent { HEAD = 0, TORSO = 1, HAND_L = 2, FOOT_R = 3 };

template <>
struct engine::EnumNames<CharacterID> {
  static constexpr bool kDefined = true;
  static constexpr std::pair<CharacterID, const char*> kNames[] = {{CharacterID::AD, "AD"},
                                                                   {CharacterID::VUDE, "VUDE"},
                                                                   {CharacterID::VO_RIVA, "VO_RIVA"},
                                                                   {CharacterID::ZIZUR, "ZIZUR"},
                                                                   {CharacterID::ZEDA_DAR, "ZEDA_DAR"},
                                                                   {CharacterID::VU_DUDOZE, "VU_DUDOZE"},
                                                                   {CharacterID::DODU, "DODU"}};
};

// Nothing here makes the compiler compare the table with the enum, so an enumerator left out still
// compiles.
template <>
struct engine::EnumNames<AccessoryParent> {
  static constexpr bool kDefined = true;
  static constexpr std::pair<AccessoryParent, const char*> kNames[] = {{AccessoryParent::HEAD, "HEAD"},
                                                                       {AccessoryParent::TORSO, "TORSO"},
                                                                       {AccessoryParent::HAND_L, "HAND_L"},
                                                                       {AccessoryParent::FOOT_R, "FOOT_R"}};
};
