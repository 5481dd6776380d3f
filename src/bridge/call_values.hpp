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

// A CSV or TSV file's call: its bytes (Base64 under "data") and the name of the one sheet it
// becomes ("sheet"); no other key.
struct DelimitedArguments {
  std::string bytes;
  std::string sheet;
};
Result<DelimitedArguments> read_delimited_arguments(std::string_view name,
                                                    const CallArguments& args);

}  // namespace quorvel
