#pragma once
// ICharacterRoom: the loadout state as the character room's shop sees it: the strips, the
// displayed model and its labels, and the operations that move the preview. The loadout state
// implements it; the shop scene also calls Refresh on it when it closes over the menu.

#include <vector>

#include "engine/core/object.h"
#include "engine/ui/page_snap_strip.h"
#include "engine/ui/text.h"

class Character;

class ICharacterRoom {
 public:
  virtual ~ICharacterRoom() = default;

  // Every character of the strip, in strip order (usedCharacter indexes it).
  virtual const std::vector<engine::Ref<Character>>& PopulatedCharacters() const = 0;
  virtual bool AllowChange() const = 0;
  virtual void SetAllowChange(bool allow) = 0;
  // Keys of the accessories that fit the displayed character, ascending.
  virtual const std::vector<int>& OwnedAccessories() const = 0;
  virtual bool PopulateCharacterDone() const = 0;
  virtual void ChangeCharacterNew(int index) = 0;
  virtual void RefreshCharSelectorMarkers() = 0;
  virtual void RefreshAccessoriesSelectorMarkers() = 0;
  virtual void AccessoriesSelectorChecker(const Character& character) = 0;
  // Rebuilds the menu's figures; true keeps the displayed model.
  virtual void Refresh(bool keepModel) = 0;

  virtual engine::Text* CharNameDisplay() const = 0;
  virtual engine::Text* AccessoryNameDisplay() const = 0;
  // The model on show; null while none is loaded.
  virtual Character* DisplayedCharacter() const = 0;
  virtual engine::PageSnapStrip* CharacterStrip() const = 0;
  virtual engine::PageSnapStrip* AccessoryStrip() const = 0;
};

// The game-over state as the shop scene sees it when it closes over it.
class IGameOverButtons {
 public:
  virtual ~IGameOverButtons() = default;
  virtual void RefreshButtons() = 0;
};
