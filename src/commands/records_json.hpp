#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "commands/records.hpp"
#include "result/result.hpp"

namespace quorvel {

// ---- Output: compact JSON text, every key in record order, absent optionals as null.
// Written straight into a string: the lists are as large as the tables, and this is
// the hot path of every page load.
void append_json(std::string& out, const Practice& practice);
void append_json(std::string& out, const Contact& contact);
void append_json(std::string& out, const Template& template_);
void append_json(std::string& out, const PracticeWithContacts& entry);
void append_json(std::string& out, const Stats& stats);  // keys sorted
void append_json(std::string& out, std::int64_t value);
void append_json(std::string& out, Nothing);  // null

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

// About how long the written text will be: lists of the size of the tables are
// written into one string reserved up front instead of one that is copied each time
// it outgrows itself.
std::size_t json_size_hint(const Practice& practice);
std::size_t json_size_hint(const Contact& contact);
std::size_t json_size_hint(const Template& template_);
std::size_t json_size_hint(const PracticeWithContacts& entry);
std::size_t json_size_hint(const Stats& stats);
std::size_t json_size_hint(std::int64_t value);
std::size_t json_size_hint(Nothing);

template <typename T>
std::size_t json_size_hint(const std::vector<T>& items) {
  std::size_t size = 2;
  for (const T& item : items) {
    size += json_size_hint(item) + 1;
  }
  return size;
}

template <typename T>
[[nodiscard]] std::string to_json_text(const T& value) {
  std::string out;
  out.reserve(json_size_hint(value));
  append_json(out, value);
  return out;
}

// ---- Input: strict reading. The error text describes the first broken rule and
// names the offending field (e.g. "missing field `name`",
// "invalid type: null, expected a string at `contacts[2].email`").
Result<std::int64_t> read_integer(const nlohmann::json& value);
Result<bool> read_flag(const nlohmann::json& value);
Result<Practice> read_practice(const nlohmann::json& value);
Result<Contact> read_contact(const nlohmann::json& value);
Result<Template> read_template(const nlohmann::json& value);
Result<std::vector<PracticeWithContacts>> read_practices_with_contacts(const nlohmann::json& value);

}  // namespace quorvel
