#pragma once
// Content files parsed into JSON values about twice as fast as the general parser: every start
// parses close to a megabyte of them. The quick reader takes the plain ASCII JSON that content is
// written in and gives exactly the value the general parser gives; anything else (text beyond
// ASCII, \u escapes, a number out of range, deep nesting, any fault) goes to the general parser,
// so values, faults and their messages are the general parser's own.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {

// As nlohmann::json::parse(begin, end): throws its parse_error or out_of_range on a fault.
nlohmann::json ParseContentJson(const uint8_t* begin, const uint8_t* end);

// The quick reader alone: the value, or nullopt where it leaves the document to the general parser.
std::optional<nlohmann::json> QuickParseJson(const uint8_t* begin, const uint8_t* end);

}  // namespace engine
