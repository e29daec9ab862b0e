#pragma once
// PBKDF2 (RFC 2898) with HMAC-SHA1: stretches a password and a salt into key bytes.

#include <cstdint>
#include <span>
#include <vector>

namespace engine::crypto {

std::vector<uint8_t> Pbkdf2HmacSha1(std::span<const uint8_t> password, std::span<const uint8_t> salt,
                                    int iterations, size_t keyLength);

}  // namespace engine::crypto
