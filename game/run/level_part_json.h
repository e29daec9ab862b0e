#pragma once
// Reading a level part's JSON text into its record. Keys match by exact name, keys the record does
// not know are ignored, an absent key leaves its field at zero or empty. A text that is not JSON,
// a value of the wrong kind, or a part without "listOfLevelParts" (which the run needs) is a
// ContentError that names the file and the key.

#include <string>
#include <string_view>

#include "engine/content/text_asset.h"
#include "game/run/level_part_data.h"

StLevelPartCollection ParseLevelPart(std::string_view text, const std::string& file);
StLevelPartCollection ParseLevelPart(const engine::TextAsset& asset);
