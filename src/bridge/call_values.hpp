#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/call_arguments.hpp"
#include "json/json_value.hpp"
#include "result/result.hpp"

namespace quorvel {

// Strict readers of host calls' argument values, for read_argument: the value, or why it
// is not of the kind the call takes.

Result<std::string> read_string(const JsonValue& value);

Result<std::vector<std::string>> read_texts(const JsonValue& value);

Result<std::vector<std::size_t>> read_positions(const JsonValue& value);

// The file's bytes from the Base64 text under "data".
Result<std::string> read_file_data(std::string_view name, const CallArguments& args);

}  // namespace quorvel
