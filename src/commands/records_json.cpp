#include "commands/records_json.hpp"

#include <charconv>
#include <cstddef>
#include <string_view>

namespace quorvel {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 when the bytes
// there are not one (overlong forms, surrogates and values above U+10FFFF included).
std::size_t utf8_sequence_length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const auto continuation = [&](std::size_t k) {
    return i + k < text.size() && (byte(k) & 0xC0U) == 0x80U;
  };
  const unsigned char lead = byte(0);
  if (lead >= 0xC2 && lead <= 0xDF) {
    return continuation(1) ? 2 : 0;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!continuation(1) || !continuation(2)) {
      return 0;
    }
    if (lead == 0xE0 && byte(1) < 0xA0) {
      return 0;  // overlong
    }
    if (lead == 0xED && byte(1) > 0x9F) {
      return 0;  // surrogate
    }
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!continuation(1) || !continuation(2) || !continuation(3)) {
      return 0;
    }
    if (lead == 0xF0 && byte(1) < 0x90) {
      return 0;  // overlong
    }
    if (lead == 0xF4 && byte(1) > 0x8F) {
      return 0;  // above U+10FFFF
    }
    return 4;
  }
  return 0;
}

void append_escaped_byte(std::string& out, unsigned char byte) {
  switch (byte) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default: {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out.push_back(kHex[byte >> 4U]);
      out.push_back(kHex[byte & 0x0FU]);
    }
  }
}

// Printable ASCII other than the quote and the backslash: copied as it is.
constexpr bool plain_byte(unsigned char byte) {
  return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
}

// The characters of a JSON string, without its quotes. Text from the database is
// written as it is; bytes that are not UTF-8 (only possible in files written by other
// programs) become U+FFFD, so the answer always stays valid JSON.
void append_string_content(std::string& out, std::string_view text) {
  std::size_t run_start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (plain_byte(byte)) {
      ++i;
      continue;
    }
    if (byte >= 0x80) {
      const std::size_t length = utf8_sequence_length(text, i);
      if (length > 0) {
        i += length;
        continue;
      }
    }
    out.append(text.data() + run_start, i - run_start);
    if (byte >= 0x80) {
      out.append(kReplacementCharacter);
    } else {
      append_escaped_byte(out, byte);
    }
    run_start = ++i;
  }
  out.append(text.data() + run_start, text.size() - run_start);
}

// Writes `before`, the text's characters, then `after`. The literals around texts
// carry their quotes, keys and commas, so each field costs few appends.
void append_quoted(std::string& out, std::string_view before, std::string_view text,
                   std::string_view after) {
  out.append(before);
  append_string_content(out, text);
  out.append(after);
}

void append_optional_string(std::string& out, const std::optional<std::string>& text) {
  if (text) {
    append_quoted(out, "\"", *text, "\"");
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
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  out.append(digits, end);
}

void append_json(std::string& out, Nothing) { out += "null"; }

void append_json(std::string& out, const Practice& practice) {
  out += "{\"id\":";
  append_optional_integer(out, practice.id);
  append_quoted(out, ",\"name\":\"", practice.name, "\"");
  append_quoted(out, ",\"type_\":\"", practice.type_, "\"");
  append_quoted(out, ",\"veeva_id\":\"", practice.veeva_id, "\"");
  append_quoted(out, ",\"phone\":\"", practice.phone, "\"");
  append_quoted(out, ",\"street\":\"", practice.street, "\"");
  append_quoted(out, ",\"city\":\"", practice.city, "\"");
  append_quoted(out, ",\"state\":\"", practice.state, "\"");
  append_quoted(out, ",\"zip\":\"", practice.zip, "\"");
  append_quoted(out, ",\"category\":\"", practice.category, "\"");
  append_quoted(out, ",\"notes\":\"", practice.notes, "\"}");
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
  append_quoted(out, ",\"salutation\":\"", contact.salutation, "\"");
  append_quoted(out, ",\"first_name\":\"", contact.first_name, "\"");
  append_quoted(out, ",\"last_name\":\"", contact.last_name, "\"");
  append_quoted(out, ",\"title\":\"", contact.title, "\"");
  append_quoted(out, ",\"email\":\"", contact.email, "\"");
  append_quoted(out, ",\"phone\":\"", contact.phone,
                contact.emailed ? "\",\"emailed\":true" : "\",\"emailed\":false");
  append_quoted(out, ",\"notes\":\"", contact.notes, "\"}");
}

void append_json(std::string& out, const Template& template_) {
  out += "{\"id\":";
  append_optional_integer(out, template_.id);
  append_quoted(out, ",\"category\":\"", template_.category, "\"");
  append_quoted(out, ",\"title\":\"", template_.title, "\"");
  append_quoted(out, ",\"subject\":\"", template_.subject, "\"");
  append_quoted(out, ",\"body\":\"", template_.body, "\"}");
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
    append_quoted(out, "{\"category\":\"", element.category, "\",\"count\":");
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
  return kTemplateFrame + template_.subject.size() + template_.body.size();
}

std::size_t json_size_hint(const PracticeWithContacts& entry) {
  return kPracticeRoom + entry.contacts.size() * (kContactRoom + 1);
}

std::size_t json_size_hint(const Stats& stats) {
  return 128 + stats.categories.size() * kCategoryRoom;
}

std::size_t json_size_hint(std::int64_t) { return 20; }

std::size_t json_size_hint(Nothing) { return 4; }

}  // namespace quorvel
