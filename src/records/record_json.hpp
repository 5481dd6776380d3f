#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "json/json_number.hpp"
#include "json/json_string.hpp"
#include "records/field.hpp"
#include "result/result.hpp"

// Command answers as compact JSON text, every key in field order, absent optionals as null.
// Written straight into a string: the lists are as large as the tables, and this is the hot
// path of every page load.
namespace quorvel {

inline void append_json(std::string& out, std::int64_t value) { append_json_number(out, value); }

inline void append_json(std::string& out, Nothing) { out += "null"; }

// A record that may not be there (as a command that reads one by its identifier answers it):
// null when it is not.
template <typename T>
void append_json(std::string& out, const std::optional<T>& value) {
  if (value) {
    append_json(out, *value);
  } else {
    out += "null";
  }
}
inline void append_json(std::string& out, std::string_view text) { append_json_string(out, text); }

template <typename T>
void append_json(std::string& out, const std::vector<T>& items) {
  out.push_back('[');
  bool first = true;
  for (const T& item : items) {
    if (!first) {
      out.push_back(',');
    }
    first = false;
    append_json(out, item);
  }
  out.push_back(']');
}

// About how long the written text will be: lists of the size of the tables are written into
// one string reserved up front instead of one that is copied each time it outgrows itself.
inline std::size_t json_size_hint(std::int64_t) { return 20; }

inline std::size_t json_size_hint(Nothing) { return 4; }

inline std::size_t json_size_hint(std::string_view text) { return text.size() + 2; }

template <records::Shaped Record>
std::size_t json_size_hint(const Record& record);

template <typename T>
std::size_t json_size_hint(const std::optional<T>& value) {
  return value ? json_size_hint(*value) : 4;
}

template <typename T>
std::size_t json_size_hint(const std::vector<T>& items) {
  std::size_t size = 2;
  for (const T& item : items) {
    size += json_size_hint(item) + 1;
  }
  return size;
}

template <records::Shaped Record>
std::size_t json_size_hint(const Record& record) {
  std::size_t size = records::Shape<Record>::kJsonRoom;
  records::for_each_field<Record>([&](const auto& field) {
    using Value = records::ValueOf<decltype(field)>;
    if constexpr (records::Shaped<Value> || records::kIsList<Value>) {
      size += json_size_hint(record.*field.member);
    }
  });
  return size;
}

template <typename T>
[[nodiscard]] std::string to_json_text(const T& value) {
  std::string out;
  out.reserve(json_size_hint(value));
  append_json(out, value);
  return out;
}

namespace records {

template <typename Value>
inline constexpr bool kIsText = std::is_same_v<Value, std::string>;

// A record that may be absent (written as null).
template <typename Value>
inline constexpr bool kIsOptionalRecord = false;
template <Shaped Record>
inline constexpr bool kIsOptionalRecord<std::optional<Record>> = true;

// What goes before field I's value: `{"key":` for the first field, `,"key":` for the
// others, and the opening quote of a text, made once when the program is compiled.
template <typename Record, std::size_t I>
constexpr auto key_prefix() {
  constexpr auto& field = std::get<I>(Shape<Record>::kFields);
  constexpr std::string_view key = field.key;
  constexpr bool opens_text = kIsText<ValueOf<decltype(field)>>;
  std::array<char, key.size() + 4 + (opens_text ? 1 : 0)> prefix{};
  std::size_t at = 0;
  prefix[at++] = I == 0 ? '{' : ',';
  prefix[at++] = '"';
  for (const char c : key) {
    prefix[at++] = c;
  }
  prefix[at++] = '"';
  prefix[at++] = ':';
  if (opens_text) {
    prefix[at++] = '"';
  }
  return prefix;
}

template <typename Record, std::size_t I>
inline constexpr auto kKeyPrefix = key_prefix<Record, I>();

template <typename Value>
void append_field_value(std::string& out, const Value& value) {
  if constexpr (kIsText<Value>) {
    append_json_string_content(out, value);  // the prefix opened the quotes
    out.push_back('"');
  } else if constexpr (std::is_same_v<Value, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_same_v<Value, std::int64_t>) {
    append_json_number(out, value);
  } else if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
    if (value) {
      append_json_string(out, *value);
    } else {
      out += "null";
    }
  } else if constexpr (std::is_same_v<Value, std::optional<std::int64_t>>) {
    if (value) {
      append_json_number(out, *value);
    } else {
      out += "null";
    }
  } else if constexpr (kIsOptional<Value>) {
    if (value) {
      append_json(out, *value);
    } else {
      out += "null";
    }
  } else {
    static_assert(Shaped<Value> || kIsList<Value> || kIsOptionalRecord<Value>,
                  "a field of a kind JSON cannot hold");
    append_json(out, value);
  }
}

// A record with fields that may be left out: each key is written with the comma before it
// when a field before it was written. Only answers that are a few fields long are such.
template <Shaped Record>
void append_some_fields_json(std::string& out, const Record& record) {
  out.push_back('{');
  bool first = true;
  for_each_field<Record>([&](const auto& field) {
    const auto& value = record.*field.member;
    if constexpr (kIsOmittable<std::remove_cvref_t<decltype(field)>>) {
      if (!value) {
        return;
      }
    }
    if (!first) {
      out.push_back(',');
    }
    first = false;
    append_json_string(out, field.key);
    out.push_back(':');
    if constexpr (kIsText<std::remove_cvref_t<decltype(value)>>) {
      append_json_string(out, value);
    } else {
      append_field_value(out, value);
    }
  });
  out.push_back('}');
}

// The record as a JSON object of its fields.
template <Shaped Record>
void append_fields_json(std::string& out, const Record& record) {
  if constexpr (has_omittable_field<Record>()) {
    append_some_fields_json(out, record);
  } else {
    for_each_field_index<Record>([&](auto index) {
      constexpr auto& prefix = kKeyPrefix<Record, index>;
      constexpr auto& field = std::get<index>(Shape<Record>::kFields);
      out.append(prefix.data(), prefix.size());
      append_field_value(out, record.*field.member);
    });
    out.push_back('}');
  }
}

}  // namespace records

// A record without a writer of its own (the small answers of the host calls) is written from
// its field list where it is answered.
template <records::Shaped Record>
void append_json(std::string& out, const Record& record) {
  records::append_fields_json(out, record);
}

}  // namespace quorvel
