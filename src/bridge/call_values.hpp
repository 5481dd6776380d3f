#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "json/json_value.hpp"
#include "result/result.hpp"

namespace quorvel {

// Strict readers of host calls' argument values, for the call table: the value, or why it is
// not of the kind the call takes.

Result<std::string> read_string(const JsonValue& value);

// A file's bytes, as Base64 text.
Result<std::string> read_file_data(const JsonValue& value);

// A list of strings.
Result<std::vector<std::string>> read_strings(const JsonValue& value);

// Sheets' positions (from 0), each at most once.
Result<std::vector<std::size_t>> read_positions(const JsonValue& value);

// Contacts' identifiers, each at most once.
Result<std::vector<std::int64_t>> read_ids(const JsonValue& value);

// The name of a backup, never a path.
Result<std::string> read_backup_name(const JsonValue& value);

// A URL the opener may hand to the system (open_url_check.hpp).
Result<std::string> read_allowed_url(const JsonValue& value);

}  // namespace quorvel
