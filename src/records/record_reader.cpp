#include "records/record_reader.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quorvel {
namespace records {
namespace {

using simdjson::dom::element_type;

// The parent is spelt first, so the path reads from the outside in. A dot goes only between a key
// and text before it: key `contacts`, index 2, key `email` grow into `contacts`, `contacts[2]`,
// `contacts[2].email`.
std::string path_text(const ValuePath* path) {
  if (path == nullptr) {
    return {};
  }
  std::string text = path_text(path->parent);
  if (path->key == nullptr) {
    return text + "[" + std::to_string(path->index) + "]";
  }
  return text.empty() ? std::string(path->key) : text + "." + path->key;
}

// A null path means the top value itself, which has no place to name, so the problem stays as it
// is.
std::string located(std::string problem, const ValuePath* path) {
  if (path != nullptr) {
    problem += " at `" + path_text(path) + "`";
  }
  return problem;
}

// Numbers and booleans are shown with their value; strings, arrays and objects by kind alone,
// however large they are.
std::string describe(const JsonValue& value) {
  switch (value.type()) {
    case element_type::NULL_VALUE:
      return "null";
    case element_type::BOOL:
      return "boolean `" + simdjson::minify(value) + "`";
    case element_type::INT64:
    case element_type::UINT64:
      return "integer `" + simdjson::minify(value) + "`";
    case element_type::DOUBLE:
      return "floating point `" + simdjson::minify(value) + "`";
    case element_type::STRING:
      return "string";
    case element_type::ARRAY:
      return "array";
    case element_type::OBJECT:
      return "object";
  }
  return "unsupported value";
}

// The index of the field named `key`. Callers mostly send the keys in field order, so the
// search starts after the field found last.
std::optional<std::size_t> field_index(std::span<const std::string_view> keys, std::string_view key,
                                       std::size_t start) {
  // Wraps round, so each key is tried once even when `start` is one past the end: with 3 keys and
  // start 3 the order is 0, 1, 2. Without keys the loop is skipped, and with it a modulo by zero.
  for (std::size_t step = 0; step < keys.size(); ++step) {
    const std::size_t index = (start + step) % keys.size();
    if (keys[index] == key) {
      return index;
    }
  }
  return std::nullopt;
}

}  // namespace

void refuse_type(const JsonValue& value, const char* expected, const ValuePath* path) {
  throw ReadError{located("invalid type: " + describe(value) + ", expected " + expected, path)};
}

void refuse_missing(const char* key, const ValuePath* path) {
  throw ReadError{located(std::string("missing field `") + key + "`", path)};
}

std::string text_value(const JsonValue& value, const ValuePath* path) {
  std::string_view text;
  if (value.get_string().get(text) != simdjson::SUCCESS) {
    refuse_type(value, "a string", path);
  }
  // The view points into the parser's memory, so the text is copied to outlive it.
  return std::string(text);
}

std::int64_t integer_value(const JsonValue& value, const ValuePath* path) {
  switch (value.type()) {
    case element_type::INT64:
      // The type was just matched, so no error can be waiting here.
      return value.get_int64().value_unsafe();
    case element_type::UINT64:
      // The parser gives an integer as unsigned only when it is above the signed range.
      throw ReadError{located("invalid value: integer `" + simdjson::minify(value) +
                                  "`, expected a signed 64-bit integer",
                              path)};
    // A number written as 5.0 is a double and ends here too; nothing is rounded or converted.
    default:
      refuse_type(value, "a signed 64-bit integer", path);
  }
}

bool flag_value(const JsonValue& value, const ValuePath* path) {
  bool flag = false;
  if (value.get_bool().get(flag) != simdjson::SUCCESS) {
    refuse_type(value, "a boolean", path);
  }
  return flag;
}

// `found` must arrive empty with a slot for each key, because slots that get no value are not
// cleared.
void find_fields(const JsonValue& value, const char* record, std::size_t given_count,
                 std::span<const std::string_view> keys, std::span<std::optional<JsonValue>> found,
                 const ValuePath* path) {
  simdjson::dom::array values;
  simdjson::dom::object object;
  if (value.get_array().get(values) == simdjson::SUCCESS) {
    const std::size_t count = values.size();
    // Checked before a slot is filled, so `index` cannot run past `found`. With 11 keys and a
    // given_count of 10, arrays of 10 or 11 values pass, and 9 is refused with "10 or 11 values".
    if (count != given_count && count != keys.size()) {
      const std::string counts = given_count == keys.size() ? std::to_string(keys.size())
                                                            : std::to_string(given_count) + " or " +
                                                                  std::to_string(keys.size());
      throw ReadError{located("invalid length " + std::to_string(count) + ", expected " + record +
                                  " with " + counts + " values",
                              path)};
    }
    std::size_t index = 0;
    for (const JsonValue field : values) {
      found[index++] = field;
    }
  } else if (value.get_object().get(object) == simdjson::SUCCESS) {
    std::size_t next = 0;
    for (const simdjson::dom::key_value_pair field : object) {
      if (const std::optional<std::size_t> index = field_index(keys, field.key, next)) {
        found[*index] = field.value;
        // An unknown key leaves `next` alone, so the known key after it is still found at the
        // first try.
        next = *index + 1;
      }
    }
  } else {
    refuse_type(value, record, path);
  }
}

}  // namespace records

Result<std::int64_t> read_integer(const JsonValue& value) {
  return records::reading([&] { return records::integer_value(value, nullptr); });
}

Result<bool> read_flag(const JsonValue& value) {
  return records::reading([&] { return records::flag_value(value, nullptr); });
}

Result<std::string> read_text(const JsonValue& value) {
  return records::reading([&] { return records::text_value(value, nullptr); });
}

Result<std::optional<std::int64_t>> read_optional_integer(const JsonValue& value) {
  return records::reading([&]() -> std::optional<std::int64_t> {
    if (value.is_null()) {
      return std::nullopt;
    }
    return records::integer_value(value, nullptr);
  });
}

Result<std::vector<std::int64_t>> read_identifiers(const JsonValue& value) {
  simdjson::dom::array list;
  if (value.get_array().get(list) == simdjson::SUCCESS && list.size() > kMostIdentifiers) {
    return Error{"invalid length " + std::to_string(list.size()) + ", expected at most " +
                 std::to_string(kMostIdentifiers) + " identifiers"};
  }
  Result<std::vector<std::int64_t>> ids =
      records::reading([&] { return records::read_list<std::int64_t>(value, nullptr); });
  if (!ids) {
    return ids;
  }
  std::unordered_set<std::int64_t> named;
  named.reserve(ids->size());
  for (const std::int64_t id : *ids) {
    if (!named.insert(id).second) {
      return Error{"invalid value: the identifier " + std::to_string(id) +
                   " is named twice, expected each at most once"};
    }
  }
  return ids;
}

}  // namespace quorvel
