#pragma once

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "records/field.hpp"

// A record's field list written for the interface: the TypeScript interface of the JSON form
// the back end writes, and the empty record a new one starts from. The page and its tests
// then follow every field a record gains, instead of repeating the list by hand.
namespace quorvel::record_types {

// The interface's name of a record; each record that is written, or that a written one holds,
// gives its own.
template <typename Record>
inline constexpr std::string_view kTypeName{};

// A text field that only ever holds one of a few values (a history entry's kind). Its type is
// written as the union of those values under `type_name`, so that the page's switches over it
// are checked for every value.
struct TextChoice {
  std::string_view key;
  std::string_view type_name;
  std::span<const char* const> values;
};

template <typename Record>
inline constexpr TextChoice kTextChoice{};

// Prettier's line width: a line the generator writes longer than this, Prettier would break.
inline constexpr std::size_t kLineWidth = 100;

// Records that calls never send are only written from stored rows, so their key is always set.
template <typename Record>
inline constexpr bool kSentByCalls = requires {
  records::Shape<Record>::kName;
};

template <typename Value>
std::string type_of() {
  if constexpr (std::is_same_v<Value, std::string>) {
    return "string";
  } else if constexpr (std::is_same_v<Value, std::int64_t>) {
    return "number";
  } else if constexpr (std::is_same_v<Value, bool>) {
    return "boolean";
  } else if constexpr (records::kIsList<Value>) {
    static_assert(!records::kIsOptional<typename Value::value_type>, "a list of optional values");
    return type_of<typename Value::value_type>() + "[]";
  } else {
    static_assert(records::Shaped<Value>, "a field of a kind JSON cannot hold");
    static_assert(!kTypeName<Value>.empty(), "a record held by a written one needs its name");
    return std::string(kTypeName<Value>);
  }
}

// `export type Name = "a" | "b";`, one value a line where that is too long, as Prettier writes it.
inline std::string union_type(const TextChoice& choice) {
  const std::string opening = "export type " + std::string(choice.type_name) + " =";
  std::string one_line = opening;
  std::string by_lines = opening;
  for (std::size_t index = 0; index < choice.values.size(); ++index) {
    const std::string value = std::string("\"") + choice.values[index] + "\"";
    one_line += (index == 0 ? " " : " | ") + value;
    by_lines += "\n  | " + value;
  }
  return (one_line.size() + 1 <= kLineWidth ? one_line : by_lines) + ";\n";
}

template <typename Value>
struct Unwrapped {
  using type = Value;
};
template <typename Value>
struct Unwrapped<std::optional<Value>> {
  using type = Value;
};

template <typename Record, typename F>
constexpr bool is_stored_key(const F& field) {
  if constexpr (requires { field.column; }) {
    return !kSentByCalls<Record> && field.column == records::Column::kKey;
  } else {
    return false;
  }
}

template <records::Shaped Record>
void append_interface(std::string& out) {
  constexpr TextChoice choice = kTextChoice<Record>;
  if (!choice.key.empty()) {
    out += union_type(choice) + "\n";
  }
  out += "export interface " + std::string(kTypeName<Record>) + " {\n";
  records::for_each_field<Record>([&](const auto& field) {
    using Value = records::ValueOf<decltype(field)>;
    const std::string held = field.key == choice.key ? std::string(choice.type_name)
                                                     : type_of<typename Unwrapped<Value>::type>();
    out += "  ";
    out += field.key;
    if (records::kIsOptional<Value> && !is_stored_key<Record>(field)) {
      out += "?: " + held + " | null;\n";
    } else {
      out += ": " + held + ";\n";
    }
  });
  out += "}\n";
}

// The key of `Source`'s field whose member is `member`.
template <typename Source>
std::string_view key_of(std::string Source::*member) {
  std::string_view key;
  records::for_each_field<Source>([&](const auto& field) {
    if constexpr (std::is_same_v<decltype(field.member), std::string Source::*>) {
      if (field.member == member) {
        key = field.key;
      }
    }
  });
  return key;
}

template <typename F>
struct JoinedSource;
template <typename Record, typename Source>
struct JoinedSource<records::Joined<Record, Source>> {
  using type = Source;
};

// For a record that shows fields of another (a contact, its practice's), a function that
// gives those fields from the other record as the back end fills them in:
// `contactFieldsOfPractice(practice)`. Nothing for a record without such fields.
template <records::Shaped Record>
void append_joined_fields(std::string& out) {
  std::string lines;
  std::string_view source_name;
  records::for_each_field<Record>([&](const auto& field) {
    using F = std::remove_cvref_t<decltype(field)>;
    if constexpr (records::kIsJoined<F>) {
      using Source = typename JoinedSource<F>::type;
      source_name = kTypeName<Source>;
      lines +=
          "    " + std::string(field.key) + ": source." + std::string(key_of(field.source)) + ",\n";
    }
  });
  if (lines.empty()) {
    return;
  }
  std::string record_name(kTypeName<Record>);
  record_name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(record_name[0])));
  out += "\n/** The fields of a " + std::string(kTypeName<Record>) + " that show its " +
         std::string(source_name) + "'s, as the back end fills them in. */\n";
  out += "export function " + record_name + "FieldsOf" + std::string(source_name) +
         "(source: " + std::string(source_name) + ") {\n  return {\n" + lines + "  };\n}\n";
}

// The record a new one starts from: every field a call must give at its empty value (an empty
// text, 0, false), the optional ones left out.
template <records::Shaped Record>
nlohmann::ordered_json empty_record() {
  nlohmann::ordered_json record = nlohmann::ordered_json::object();
  records::for_each_field<Record>([&](const auto& field) {
    using Value = records::ValueOf<decltype(field)>;
    if constexpr (!records::kIsOptional<Value>) {
      static_assert(std::is_same_v<Value, std::string> || std::is_same_v<Value, std::int64_t> ||
                        std::is_same_v<Value, bool>,
                    "an empty record of a kind the generator does not know");
      record[field.key] = Value{};
    }
  });
  return record;
}

}  // namespace quorvel::record_types
