#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/field.hpp"
#include "result/result.hpp"

namespace quorvel {

// Strict reading of the values a call sends. The error text describes the first broken rule
// and names the offending field (e.g. "missing field `name`",
// "invalid type: null, expected a string at `contacts[2].email`").
Result<std::int64_t> read_integer(const nlohmann::json& value);
Result<bool> read_flag(const nlohmann::json& value);
Result<std::string> read_text(const nlohmann::json& value);

namespace records {

// Thrown while a value is read; `reading` turns it into the Error of the result.
struct ReadError {
  std::string text;
};

std::string element_path(const std::string& list_path, std::size_t index);

[[noreturn]] void refuse_type(const nlohmann::json& value, const char* expected,
                              const std::string& path);
std::string text_value(const nlohmann::json& value, const std::string& path);
std::int64_t integer_value(const nlohmann::json& value, const std::string& path);
bool flag_value(const nlohmann::json& value, const std::string& path);

// A record given either as an object (fields by key, unknown keys ignored) or as an array
// of its field values in field order, which may leave out the values the back end works out.
class RecordFields {
 public:
  RecordFields(const nlohmann::json& value, const char* record, std::size_t given_count,
               std::size_t field_count, std::string path);

  // The field's value, or nothing when an object lacks the key.
  [[nodiscard]] const nlohmann::json* find(std::size_t index, const char* key) const;
  [[nodiscard]] const nlohmann::json& require(std::size_t index, const char* key) const;
  [[nodiscard]] std::string path_of(const char* key) const;

 private:
  const nlohmann::json& value_;
  std::string path_;
};

template <typename Value>
Value read_value(const nlohmann::json& value, const std::string& path);

template <Shaped Record>
Record read_fields(const nlohmann::json& value, const std::string& path) {
  const RecordFields fields(value, Shape<Record>::kName, given_field_count<Record>(),
                            kFieldCount<Record>, path);
  Record record;
  std::size_t index = 0;
  for_each_field<Record>([&](const auto& field) {
    using Value = ValueOf<decltype(field)>;
    auto& target = record.*field.member;
    if constexpr (kIsOptional<Value>) {
      // Absent and null both mean "not given".
      const nlohmann::json* given = fields.find(index, field.key);
      if (given != nullptr && !given->is_null()) {
        target = read_value<typename Value::value_type>(*given, fields.path_of(field.key));
      }
    } else {
      target = read_value<Value>(fields.require(index, field.key), fields.path_of(field.key));
    }
    ++index;
  });
  return record;
}

template <typename Item>
std::vector<Item> read_list(const nlohmann::json& value, const std::string& path) {
  if (!value.is_array()) {
    refuse_type(value, "an array", path);
  }
  std::vector<Item> items;
  items.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    items.push_back(read_value<Item>(value[i], element_path(path, i)));
  }
  return items;
}

template <typename Value>
Value read_value(const nlohmann::json& value, const std::string& path) {
  if constexpr (std::is_same_v<Value, std::string>) {
    return text_value(value, path);
  } else if constexpr (std::is_same_v<Value, std::int64_t>) {
    return integer_value(value, path);
  } else if constexpr (std::is_same_v<Value, bool>) {
    return flag_value(value, path);
  } else if constexpr (kIsList<Value>) {
    return read_list<typename Value::value_type>(value, path);
  } else {
    static_assert(Shaped<Value>, "a field of a kind JSON cannot give");
    return read_fields<Value>(value, path);
  }
}

// The value `read` returns, or the Error for the ReadError it throws.
template <typename Read>
auto reading(Read&& read) -> Result<decltype(read())> {
  try {
    return read();
  } catch (ReadError& error) {
    return Error{std::move(error.text)};
  }
}

}  // namespace records
}  // namespace quorvel
