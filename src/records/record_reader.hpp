#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/json_document.hpp"
#include "records/field.hpp"
#include "result/result.hpp"

namespace quorvel {

// Strict reading of the values a call sends. The error text describes the first broken rule
// and names the offending field (e.g. "missing field `name`",
// "invalid type: null, expected a string at `contacts[2].email`").
Result<std::int64_t> read_integer(const JsonValue& value);
Result<bool> read_flag(const JsonValue& value);
Result<std::string> read_text(const JsonValue& value);
// A whole number, or null for none.
Result<std::optional<std::int64_t>> read_optional_integer(const JsonValue& value);

// The most records one bulk call may name: a few times the largest lists the program is built
// for, and a bound on what one call may make the back end hold.
inline constexpr std::size_t kMostIdentifiers = 100'000;

// A list of record identifiers, each at most once and at most kMostIdentifiers of them: a
// repeated one is refused rather than read as one, since it means the caller lost track.
Result<std::vector<std::int64_t>> read_identifiers(const JsonValue& value);

namespace records {

// Thrown while a value is read; `reading` turns it into the Error of the result.
struct ReadError {
  std::string text;
};

// Where a value sits in what a call sent: a field of a record or an element of a list, under
// its parent (null for the top). It lives on the reader's stack and is only spelt out, as in
// "[1].contacts[2].email", for an error.
struct ValuePath {
  const ValuePath* parent = nullptr;
  const char* key = nullptr;  // the field's key; null for an element of a list
  std::size_t index = 0;      // the element's position
};

[[noreturn]] void refuse_type(const JsonValue& value, const char* expected, const ValuePath* path);
std::string text_value(const JsonValue& value, const ValuePath* path);
std::int64_t integer_value(const JsonValue& value, const ValuePath* path);
bool flag_value(const JsonValue& value, const ValuePath* path);

// Finds the values of a record's fields. A record is given either as an object (fields by key,
// unknown keys ignored, the last of a repeated key counting) or as an array of its field
// values in field order, all `keys` of them or the first `given_count`, leaving out the values
// the back end works out. `found[i]` stays empty for a field the record does not give.
void find_fields(const JsonValue& value, const char* record, std::size_t given_count,
                 std::span<const std::string_view> keys, std::span<std::optional<JsonValue>> found,
                 const ValuePath* path);

[[noreturn]] void refuse_missing(const char* key, const ValuePath* path);

template <typename Value>
Value read_value(const JsonValue& value, const ValuePath* path);

template <Shaped Record>
constexpr auto field_keys() {
  std::array<std::string_view, kFieldCount<Record>> keys{};
  std::size_t index = 0;
  for_each_field<Record>([&](const auto& field) { keys[index++] = field.key; });
  return keys;
}

template <Shaped Record>
inline constexpr auto kFieldKeys = field_keys<Record>();

template <Shaped Record>
Record read_fields(const JsonValue& value, const ValuePath* path) {
  std::array<std::optional<JsonValue>, kFieldCount<Record>> found;
  find_fields(value, Shape<Record>::kName, given_field_count<Record>(), kFieldKeys<Record>, found,
              path);
  Record record;
  std::size_t index = 0;
  for_each_field<Record>([&](const auto& field) {
    using Value = ValueOf<decltype(field)>;
    auto& target = record.*field.member;
    const std::optional<JsonValue>& given = found[index++];
    const ValuePath field_path{path, field.key};
    if constexpr (kIsOptional<Value>) {
      // Absent and null both mean "not given".
      if (given && !given->is_null()) {
        target = read_value<typename Value::value_type>(*given, &field_path);
      }
    } else {
      if (!given) {
        refuse_missing(field.key, path);
      }
      target = read_value<Value>(*given, &field_path);
    }
  });
  return record;
}

template <typename Item>
std::vector<Item> read_list(const JsonValue& value, const ValuePath* path) {
  simdjson::dom::array list;
  if (value.get_array().get(list) != simdjson::SUCCESS) {
    refuse_type(value, "an array", path);
  }
  std::vector<Item> items;
  items.reserve(list.size());
  for (const JsonValue item : list) {
    const ValuePath item_path{path, nullptr, items.size()};
    items.push_back(read_value<Item>(item, &item_path));
  }
  return items;
}

template <typename Value>
Value read_value(const JsonValue& value, const ValuePath* path) {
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
