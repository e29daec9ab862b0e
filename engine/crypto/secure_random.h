#pragma once
// Bytes from the operating system's cryptographically strong random source (through the crypto
// library), for initialisation vectors and the like; never the seeded game generator.

#include <cstdint>
#include <span>

namespace engine::crypto {

void FillSecureRandom(std::span<uint8_t> out);

}  // namespace engine::crypto
