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

#include "records/field.hpp"

// A record's field list written for the interface: the TypeScript interface of the JSON form
// the back end writes, and the empty record a new one starts from. The page and its tests
// then follow every field a record gains, instead of repeating the list by hand.
namespace quorvel::record_types {

// A text field that only ever holds one of a few values (a history entry's kind). Its type is
// written as the union of those values under `type_name`, so that the page's switches over it
// are checked for every value.
struct TextChoice {
  std::string_view key;
  std::string_view type_name;
  std::span<const char* const> values;
};

// A record with the name the interface knows it by. The writers take a tuple of these, which
// holds every record they write and every record those hold.
template <typename Record>
struct Named {
  using type = Record;
  std::string_view name;
  TextChoice choice{};
};

template <typename Record, typename Names>
std::string name_of(const Names& names) {
  return std::string(std::get<Named<Record>>(names).name);
}

// Prettier's line width: a line the generator writes longer than this, Prettier would break.
inline constexpr std::size_t kLineWidth = 100;

// Records that calls never send are only written from stored rows, so their key is always set.
template <typename Record>
inline constexpr bool kSentByCalls = requires {
  records::Shape<Record>::kName;
};

template <typename Value, typename Names>
std::string type_of(const Names& names) {
  if constexpr (std::is_same_v<Value, std::string>) {
    return "string";
  } else if constexpr (std::is_same_v<Value, std::int64_t>) {
    return "number";
  } else if constexpr (std::is_same_v<Value, bool>) {
    return "boolean";
  } else if constexpr (records::kIsList<Value>) {
    static_assert(!records::kIsOptional<typename Value::value_type>, "a list of optional values");
    return type_of<typename Value::value_type>(names) + "[]";
  } else {
    static_assert(records::Shaped<Value>, "a field of a kind JSON cannot hold");
    return name_of<Value>(names);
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

template <records::Shaped Record, typename Names>
void append_interface(std::string& out, const Names& names) {
  const TextChoice& choice = std::get<Named<Record>>(names).choice;
  if (!choice.key.empty()) {
    out += union_type(choice) + "\n";
  }
  out += "export interface " + name_of<Record>(names) + " {\n";
  records::for_each_field<Record>([&](const auto& field) {
    using Value = records::ValueOf<decltype(field)>;
    const std::string held = field.key == choice.key
                                 ? std::string(choice.type_name)
                                 : type_of<typename Unwrapped<Value>::type>(names);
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
template <records::Shaped Record, typename Names>
void append_joined_fields(std::string& out, const Names& names) {
  std::string lines;
  std::string source_name;
  records::for_each_field<Record>([&](const auto& field) {
    using F = std::remove_cvref_t<decltype(field)>;
    if constexpr (records::kIsJoined<F>) {
      using Source = typename JoinedSource<F>::type;
      source_name = name_of<Source>(names);
      lines +=
          "    " + std::string(field.key) + ": source." + std::string(key_of(field.source)) + ",\n";
    }
  });
  if (lines.empty()) {
    return;
  }
  const std::string record_name = name_of<Record>(names);
  std::string function_name = record_name + "FieldsOf" + source_name;
  function_name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(function_name[0])));
  out += "\n/** The fields of a " + record_name + " that show its " + source_name +
         "'s, as the back end fills them in. */\n";
  out += "export function " + function_name + "(source: " + source_name + ") {\n  return {\n" +
         lines + "  };\n}\n";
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
