/*
 * Turns parsed JSON into records, stopping at the first value that breaks a rule. The public
 * readers wrap a function ending in _value in catching, which converts a thrown ReadError into an
 * Error result. Those functions pass down the path of the value they read, so a message can name
 * the spot, and RecordFields hides whether a record came as an object or as an array. The field
 * indexes and counts given to it must match the member order in records.hpp, since array input is
 * read by position alone.
 */
#include "commands/records_json.hpp"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace quorvel {
namespace {

using nlohmann::json;

// Thrown inside this file only; every public reader turns it into its error text.
struct ReadError {
  std::string text;
};

// An empty path means the top-level value itself, for which there is no place to name.
std::string located(std::string problem, const std::string& path) {
  if (!path.empty()) {
    problem += " at `" + path + "`";
  }
  return problem;
}

// Names the kind of a value for an error text. Booleans and numbers show their value, such as
// integer `7`; strings, arrays and objects are named without their contents.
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

[[noreturn]] void refuse_type(const json& value, const char* expected, const std::string& path) {
  throw ReadError{located("invalid type: " + describe(value) + ", expected " + expected, path)};
}

// Without a record path the key stands alone: phone at the top, [0].practice.phone inside the
// first entry of a list.
std::string field_path(const std::string& record_path, const char* key) {
  return record_path.empty() ? std::string(key) : record_path + "." + key;
}

// A record given either as an object (fields by key, unknown keys ignored) or as an
// array of its field values in field order.
class RecordFields {
 public:
  RecordFields(const json& value, const char* record, std::size_t field_count, std::string path)
      : value_(value), path_(std::move(path)) {
    // An array must have exactly the expected length, with null in the place of an empty optional:
    // ten values for a practice give "invalid length 10, expected a Practice with 11 values". This
    // check is also what keeps the unchecked index in find within bounds.
    if (value.is_array()) {
      if (value.size() != field_count) {
        throw ReadError{located("invalid length " + std::to_string(value.size()) + ", expected " +
                                    record + " with " + std::to_string(field_count) + " values",
                                path_)};
      }
    } else if (!value.is_object()) {
      refuse_type(value, record, path_);
    }
  }

  // The field's value, or nothing when an object lacks the key.
  [[nodiscard]] const json* find(std::size_t index, const char* key) const {
    // An array element is found by position and the key is ignored, so a null optional comes back
    // as a pointer to a JSON null, never as nullptr.
    if (value_.is_array()) {
      return &value_[index];
    }
    const auto found = value_.find(key);
    return found == value_.end() ? nullptr : &*found;
  }

  [[nodiscard]] const json& require(std::size_t index, const char* key) const {
    const json* field = find(index, key);
    if (field == nullptr) {
      // The path is that of the record, not of the field, because the text already names the key.
      throw ReadError{located(std::string("missing field `") + key + "`", path_)};
    }
    return *field;
  }

  [[nodiscard]] std::string path_of(const char* key) const { return field_path(path_, key); }

 private:
  // Refers to the caller's value, so the JSON must outlive this object and the pointers find
  // returns.
  const json& value_;
  std::string path_;
};

std::string text_value(const json& value, const std::string& path) {
  if (!value.is_string()) {
    refuse_type(value, "a string", path);
  }
  return value.get_ref<const std::string&>();
}

// The JSON library keeps signed and unsigned integers apart, and is_number_integer is true for
// both, hence the extra test. Unsigned values are compared with the signed maximum before the
// cast: 9223372036854775807 passes and 9223372036854775808 is refused. Floating point is refused
// even when whole, such as 3.0.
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

std::string required_text(const RecordFields& fields, std::size_t index, const char* key) {
  return text_value(fields.require(index, key), fields.path_of(key));
}

// A missing key and an explicit null both mean absent, but a value of the wrong type is still an
// error.
std::optional<std::string> optional_text(const RecordFields& fields, std::size_t index,
                                         const char* key) {
  const json* field = fields.find(index, key);
  if (field == nullptr || field->is_null()) {
    return std::nullopt;
  }
  return text_value(*field, fields.path_of(key));
}

std::optional<std::int64_t> optional_id(const RecordFields& fields) {
  const json* field = fields.find(0, "id");
  if (field == nullptr || field->is_null()) {
    return std::nullopt;
  }
  return integer_value(*field, fields.path_of("id"));
}

Practice practice_value(const json& value, const std::string& path) {
  // Eleven fields, indexes 0 to 10; a field added to Practice needs both a new count and an index
  // here.
  const RecordFields fields(value, "a Practice", 11, path);
  Practice practice;
  practice.id = optional_id(fields);
  practice.name = required_text(fields, 1, "name");
  practice.type_ = required_text(fields, 2, "type_");
  practice.veeva_id = required_text(fields, 3, "veeva_id");
  practice.phone = required_text(fields, 4, "phone");
  practice.street = required_text(fields, 5, "street");
  practice.city = required_text(fields, 6, "city");
  practice.state = required_text(fields, 7, "state");
  practice.zip = required_text(fields, 8, "zip");
  practice.category = required_text(fields, 9, "category");
  practice.notes = required_text(fields, 10, "notes");
  return practice;
}

Contact contact_value(const json& value, const std::string& path) {
  const RecordFields fields(value, "a Contact", 14, path);
  Contact contact;
  contact.id = optional_id(fields);
  // Unlike the record's own id, this one must be present and not null.
  contact.practice_id =
      integer_value(fields.require(1, "practice_id"), fields.path_of("practice_id"));
  contact.practice_name = optional_text(fields, 2, "practice_name");
  contact.practice_category = optional_text(fields, 3, "practice_category");
  contact.practice_city = optional_text(fields, 4, "practice_city");
  contact.practice_state = optional_text(fields, 5, "practice_state");
  contact.salutation = required_text(fields, 6, "salutation");
  contact.first_name = required_text(fields, 7, "first_name");
  contact.last_name = required_text(fields, 8, "last_name");
  contact.title = required_text(fields, 9, "title");
  contact.email = required_text(fields, 10, "email");
  contact.phone = required_text(fields, 11, "phone");
  contact.emailed = flag_value(fields.require(12, "emailed"), fields.path_of("emailed"));
  contact.notes = required_text(fields, 13, "notes");
  return contact;
}

Template template_value(const json& value, const std::string& path) {
  const RecordFields fields(value, "a Template", 5, path);
  Template template_;
  template_.id = optional_id(fields);
  template_.category = required_text(fields, 1, "category");
  template_.title = required_text(fields, 2, "title");
  template_.subject = required_text(fields, 3, "subject");
  template_.body = required_text(fields, 4, "body");
  return template_;
}

// Extends the path at each level so that a fault deep inside can still be located: entry [0], then
// [0].contacts, then [0].contacts[2], and at last [0].contacts[2].email.
PracticeWithContacts practice_with_contacts_value(const json& value, const std::string& path) {
  const RecordFields fields(value, "a PracticeWithContacts", 2, path);
  PracticeWithContacts entry;
  entry.practice = practice_value(fields.require(0, "practice"), fields.path_of("practice"));
  const json& contacts = fields.require(1, "contacts");
  const std::string contacts_path = fields.path_of("contacts");
  if (!contacts.is_array()) {
    refuse_type(contacts, "an array", contacts_path);
  }
  entry.contacts.reserve(contacts.size());
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    entry.contacts.push_back(
        contact_value(contacts[i], contacts_path + "[" + std::to_string(i) + "]"));
  }
  return entry;
}

// Runs a reader and catches ReadError alone; other exceptions, such as running out of memory, pass
// through to the caller. The error is caught by non-const reference so that its text can be moved
// out.
template <typename T, typename Reader>
Result<T> catching(Reader&& reader) {
  try {
    return Result<T>(reader());
  } catch (ReadError& error) {
    return Error{std::move(error.text)};
  }
}

}  // namespace

Result<std::int64_t> read_integer(const json& value) {
  return catching<std::int64_t>([&] { return integer_value(value, ""); });
}

Result<bool> read_flag(const json& value) {
  return catching<bool>([&] { return flag_value(value, ""); });
}

Result<Practice> read_practice(const json& value) {
  return catching<Practice>([&] { return practice_value(value, ""); });
}

Result<Contact> read_contact(const json& value) {
  return catching<Contact>([&] { return contact_value(value, ""); });
}

Result<Template> read_template(const json& value) {
  return catching<Template>([&] { return template_value(value, ""); });
}

// One bad entry refuses the whole list; no partial result is returned.
Result<std::vector<PracticeWithContacts>> read_practices_with_contacts(const json& value) {
  return catching<std::vector<PracticeWithContacts>>([&] {
    if (!value.is_array()) {
      refuse_type(value, "an array", "");
    }
    std::vector<PracticeWithContacts> entries;
    entries.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      entries.push_back(practice_with_contacts_value(value[i], "[" + std::to_string(i) + "]"));
    }
    return entries;
  });
}

}  // namespace quorvel
