/*
 * Writes the records as compact JSON by appending to one caller-owned string, without building a
 * JSON tree first. The append_json overloads nest: a record writes its own keys and hands numbers,
 * inner records and lists to the other overloads, including the list template in the header. The
 * json_size_hint overloads only estimate length, so that to_json_text can reserve before it
 * writes; a wrong estimate never changes the text.
 */
#include "commands/records_json.hpp"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "json/json_string.hpp"

namespace quorvel {
namespace {

// Writes `literal`, then the characters of `text`. Each literal closes the text
// before it and opens the next ('","name":"'), so a text field costs two appends.
void append_after(std::string& out, std::string_view literal, std::string_view text) {
  out.append(literal);
  append_json_string_content(out, text);
}

// Puts the quotes here rather than in the surrounding literals, because null must stand without
// them. An empty but present string is written as "", not as null.
void append_optional_string(std::string& out, const std::optional<std::string>& text) {
  if (text) {
    append_after(out, "\"", *text);
    out.push_back('"');
  } else {
    out += "null";
  }
}

void append_optional_integer(std::string& out, const std::optional<std::int64_t>& value) {
  if (value) {
    append_json(out, *value);
  } else {
    out += "null";
  }
}

}  // namespace

void append_json(std::string& out, std::int64_t value) {
  // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars always fits
  // and its error code needs no check. It writes no terminating zero; the end pointer sets the
  // length.
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  out.append(digits, end);
}

void append_json(std::string& out, Nothing) { out += "null"; }

void append_json(std::string& out, const Practice& practice) {
  out += "{\"id\":";
  append_optional_integer(out, practice.id);
  // The id has no quotes, so this literal starts with a comma; the later ones start with the quote
  // that closes the previous value.
  append_after(out, ",\"name\":\"", practice.name);
  append_after(out, "\",\"type_\":\"", practice.type_);
  append_after(out, "\",\"veeva_id\":\"", practice.veeva_id);
  append_after(out, "\",\"phone\":\"", practice.phone);
  append_after(out, "\",\"street\":\"", practice.street);
  append_after(out, "\",\"city\":\"", practice.city);
  append_after(out, "\",\"state\":\"", practice.state);
  append_after(out, "\",\"zip\":\"", practice.zip);
  append_after(out, "\",\"category\":\"", practice.category);
  append_after(out, "\",\"notes\":\"", practice.notes);
  out += "\"}";
}

void append_json(std::string& out, const Contact& contact) {
  out += "{\"id\":";
  append_optional_integer(out, contact.id);
  out += ",\"practice_id\":";
  append_json(out, contact.practice_id);
  out += ",\"practice_name\":";
  append_optional_string(out, contact.practice_name);
  out += ",\"practice_category\":";
  append_optional_string(out, contact.practice_category);
  out += ",\"practice_city\":";
  append_optional_string(out, contact.practice_city);
  out += ",\"practice_state\":";
  append_optional_string(out, contact.practice_state);
  // The fields before this one bring their own quotes or none, so no closing quote comes first
  // here.
  append_after(out, ",\"salutation\":\"", contact.salutation);
  append_after(out, "\",\"first_name\":\"", contact.first_name);
  append_after(out, "\",\"last_name\":\"", contact.last_name);
  append_after(out, "\",\"title\":\"", contact.title);
  append_after(out, "\",\"email\":\"", contact.email);
  append_after(out, "\",\"phone\":\"", contact.phone);
  // The flag sits between two text fields, so it is folded into the literal that closes phone and
  // opens notes.
  append_after(
      out,
      contact.emailed ? "\",\"emailed\":true,\"notes\":\"" : "\",\"emailed\":false,\"notes\":\"",
      contact.notes);
  out += "\"}";
}

void append_json(std::string& out, const Template& template_) {
  out += "{\"id\":";
  append_optional_integer(out, template_.id);
  append_after(out, ",\"category\":\"", template_.category);
  append_after(out, "\",\"title\":\"", template_.title);
  append_after(out, "\",\"subject\":\"", template_.subject);
  append_after(out, "\",\"body\":\"", template_.body);
  out += "\"}";
}

void append_json(std::string& out, const PracticeWithContacts& entry) {
  out += "{\"practice\":";
  append_json(out, entry.practice);
  out += ",\"contacts\":";
  append_json(out, entry.contacts);
  out.push_back('}');
}

void append_json(std::string& out, const Stats& stats) {
  out += "{\"categories\":[";
  bool first = true;
  for (const CategoryCount& element : stats.categories) {
    if (!first) {
      out.push_back(',');
    }
    first = false;
    // A count follows the text, so the closing quote comes with the next literal.
    append_after(out, "{\"category\":\"", element.category);
    out += "\",\"count\":";
    append_json(out, element.count);
    out.push_back('}');
  }
  out += "],\"sent\":";
  append_json(out, stats.sent);
  out += ",\"total_contacts\":";
  append_json(out, stats.total_contacts);
  out += ",\"total_practices\":";
  append_json(out, stats.total_practices);
  out += ",\"with_email\":";
  append_json(out, stats.with_email);
  out.push_back('}');
}

namespace {

// Room for one record of typical length. A guess that is too small only costs one
// more growth of the string; one that is too large costs untouched address space.
constexpr std::size_t kPracticeRoom = 256;
constexpr std::size_t kContactRoom = 384;
constexpr std::size_t kTemplateFrame = 80;  // plus its subject and body
constexpr std::size_t kCategoryRoom = 48;

}  // namespace

std::size_t json_size_hint(const Practice&) { return kPracticeRoom; }

std::size_t json_size_hint(const Contact&) { return kContactRoom; }

std::size_t json_size_hint(const Template& template_) {
  // Only templates measure their text: a subject of 20 bytes and a body of 500 give a hint of 600,
  // while escaping may still make the result longer.
  return kTemplateFrame + template_.subject.size() + template_.body.size();
}

std::size_t json_size_hint(const PracticeWithContacts& entry) {
  // One extra byte per contact is for the comma: three contacts give 256 + 3 * 385 = 1411.
  return kPracticeRoom + entry.contacts.size() * (kContactRoom + 1);
}

std::size_t json_size_hint(const Stats& stats) {
  return 128 + stats.categories.size() * kCategoryRoom;
}

// Length of the longest value, sign included.
std::size_t json_size_hint(std::int64_t) { return 20; }

std::size_t json_size_hint(Nothing) { return 4; }

}  // namespace quorvel
