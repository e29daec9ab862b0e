#pragma once
// Message digests, as lower-case hexadecimal text.

#include <string>
#include <string_view>

namespace engine::crypto {

std::string Sha1Hex(std::string_view data);

}  // namespace engine::crypto
