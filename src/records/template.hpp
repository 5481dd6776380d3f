/*
 * Describes a stored template and the field table its JSON and SQL are built from.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "json/json_value.hpp"
#include "records/field.hpp"
#include "result/result.hpp"

namespace quorvel {

// An e-mail template for a practice category and a contact title.
struct Template {
  // Stays empty after `records::save` inserts the template: the new identifier is returned, not
  // written back here.
  std::optional<std::int64_t> id;
  std::string category;
  std::string title;
  std::string subject;
  std::string body;

  bool operator==(const Template&) const = default;
};

template <>
struct records::Shape<Template> {
  static constexpr const char* kName = "a Template";
  static constexpr const char* kTable = "templates";
  static constexpr std::size_t kJsonRoom = 1024;  // a body of a few paragraphs
  // Moving a field changes the JSON key order and the meaning of values sent as an array. kKey
  // keeps `id` out of the columns a write sets.
  static constexpr std::tuple kFields{
      Field{"id", &Template::id, Column::kKey}, Field{"category", &Template::category},
      Field{"title", &Template::title},         Field{"subject", &Template::subject},
      Field{"body", &Template::body},
  };
};

void append_json(std::string& out, const Template& template_);
Result<Template> read_template(const JsonValue& value);

}  // namespace quorvel
