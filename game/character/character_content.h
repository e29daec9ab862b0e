#pragma once
// Content faults of characters, accessories and power-up catalogues: what makes an authored
// object impossible to build, raised as a ContentError that names the object and the field.

namespace engine {
class SceneObject;
}

class CharacterAccessories;

// Every CharacterID needs its placement entry (scale.x 0 marks a character it does not fit).
void ValidateAccessory(const CharacterAccessories& accessory);

// Checks every character, accessory, power-up, effect container and power-up catalogue of a
// tree, inactive objects included: the content check calls it on each built template and scene
// root.
void CheckCharacterContent(engine::SceneObject& root);
