#pragma once
// Wiring gaps of a content folder, the kind that loads cleanly and yet leaves the game mute or
// dead to a tap: a button that nothing answers, a sound that nothing plays, a source that no volume
// setting reaches, and a field that the game needs set left empty. Each fault names the file, the
// object path and the field.

#include <string>
#include <vector>

// A component field that shipped content must set wherever the component appears.
struct WiredField {
  const char* component;  // registered type name
  const char* field;
  const char* why;  // what stays missing in the game while it is empty
};

// The fields the game wires through content.
const std::vector<WiredField>& WiredFields();

// Components that play their sounds on an audio source of their own object.
const std::vector<std::string>& ComponentsThatNeedAnAudioSource();

// One line per fault, in file order; scenes or templates that do not load are left to the
// content validator, which names why.
std::vector<std::string> CheckContentWiring(const std::string& contentPath);
