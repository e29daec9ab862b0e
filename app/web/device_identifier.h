#pragma once
// A browser has no machine identity to bind the save to: the page makes an identifier once, at
// random, and keeps it in the player's data folder (the browser's persistent storage), so the
// same browser opens the same save after every reload.

#include <string>

namespace app {

// The file beside the save that holds the identifier.
inline constexpr const char* kDeviceIdentifierFile = "Nimbora.device";

// The identifier kept in `folder`; made and written there when there is none (or it is not one
// we wrote). Empty when it could not be written: the caller then says progress is not kept.
std::string KeptDeviceIdentifier(const std::string& folder);

// Whether text is an identifier as KeptDeviceIdentifier makes them: 32 lower-case hex digits.
bool IsDeviceIdentifier(const std::string& text);

}  // namespace app
