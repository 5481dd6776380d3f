#include "records/record_reader.hpp"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace quorvel {
namespace records {
namespace {

using nlohmann::json;

std::string located(std::string problem, const std::string& path) {
  if (!path.empty()) {
    problem += " at `" + path + "`";
  }
  return problem;
}

std::string describe(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "boolean `" + value.dump() + "`";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "integer `" + value.dump() + "`";
    case json::value_t::number_float:
      return "floating point `" + value.dump() + "`";
    case json::value_t::string:
      return "string";
    case json::value_t::array:
      return "array";
    case json::value_t::object:
      return "object";
    default:
      return "unsupported value";
  }
}

std::string field_path(const std::string& record_path, const char* key) {
  return record_path.empty() ? std::string(key) : record_path + "." + key;
}

}  // namespace

std::string element_path(const std::string& list_path, std::size_t index) {
  return list_path + "[" + std::to_string(index) + "]";
}

void refuse_type(const json& value, const char* expected, const std::string& path) {
  throw ReadError{located("invalid type: " + describe(value) + ", expected " + expected, path)};
}

std::string text_value(const json& value, const std::string& path) {
  if (!value.is_string()) {
    refuse_type(value, "a string", path);
  }
  return value.get_ref<const std::string&>();
}

std::int64_t integer_value(const json& value, const std::string& path) {
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    return value.get<std::int64_t>();
  }
  if (value.is_number_unsigned()) {
    const auto unsigned_value = value.get<std::uint64_t>();
    if (unsigned_value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      throw ReadError{located(
          "invalid value: integer `" + value.dump() + "`, expected a signed 64-bit integer", path)};
    }
    return static_cast<std::int64_t>(unsigned_value);
  }
  refuse_type(value, "a signed 64-bit integer", path);
}

bool flag_value(const json& value, const std::string& path) {
  if (!value.is_boolean()) {
    refuse_type(value, "a boolean", path);
  }
  return value.get<bool>();
}

RecordFields::RecordFields(const json& value, const char* record, std::size_t given_count,
                           std::size_t field_count, std::string path)
    : value_(value), path_(std::move(path)) {
  if (value.is_array()) {
    if (value.size() != given_count && value.size() != field_count) {
      const std::string counts = given_count == field_count ? std::to_string(field_count)
                                                            : std::to_string(given_count) + " or " +
                                                                  std::to_string(field_count);
      throw ReadError{located("invalid length " + std::to_string(value.size()) + ", expected " +
                                  record + " with " + counts + " values",
                              path_)};
    }
  } else if (!value.is_object()) {
    refuse_type(value, record, path_);
  }
}

const json* RecordFields::find(std::size_t index, const char* key) const {
  if (value_.is_array()) {
    return index < value_.size() ? &value_[index] : nullptr;
  }
  const auto found = value_.find(key);
  return found == value_.end() ? nullptr : &*found;
}

const json& RecordFields::require(std::size_t index, const char* key) const {
  const json* field = find(index, key);
  if (field == nullptr) {
    throw ReadError{located(std::string("missing field `") + key + "`", path_)};
  }
  return *field;
}

std::string RecordFields::path_of(const char* key) const { return field_path(path_, key); }

}  // namespace records

Result<std::int64_t> read_integer(const nlohmann::json& value) {
  return records::reading([&] { return records::integer_value(value, ""); });
}

Result<bool> read_flag(const nlohmann::json& value) {
  return records::reading([&] { return records::flag_value(value, ""); });
}

Result<std::string> read_text(const nlohmann::json& value) {
  return records::reading([&] { return records::text_value(value, ""); });
}

}  // namespace quorvel
