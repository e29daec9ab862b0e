#pragma once
// What a deletion of the progress asks of the loadout that owns the settings popup: the character
// and accessory choice back to the start, and the menu redrawn from the fresh progress.

class LoadoutReset {
 public:
  virtual ~LoadoutReset() = default;
  virtual void ResetCharacterAndAccessories() = 0;
  virtual void Refresh(bool animated) = 0;
};
