#pragma once
// A player's secret: 32 random bytes, given out once as hex. The server keeps only a BLAKE2b hash
// of it; the secret is long and random, so a fast hash leaves nothing to guess.

#include <string>

namespace server {

// Once, before any other call; false when libsodium cannot start.
bool StartCrypto();
std::string NewToken();
std::string TokenHash(const std::string& token);
// A hash of any text, as hex: what names a replay in the store.
std::string TextHash(const std::string& text);

}  // namespace server
