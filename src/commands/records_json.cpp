#include "commands/records_json.hpp"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Whether all eight bytes of `word` are plain, tested at once: most text is, and the
// lists hold megabytes of it.
constexpr bool plain_word(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  const auto has_zero_byte = [](std::uint64_t value) {
    return (value - kOnes) & ~value & kHighBits;
  };
  const std::uint64_t below_space = (word - kOnes * 0x20) & ~word & kHighBits;
  const std::uint64_t special = below_space | (word & kHighBits) |
                                has_zero_byte(word ^ (kOnes * '"')) |
                                has_zero_byte(word ^ (kOnes * '\\'));
  return special == 0;
}

// The characters of a JSON string, without its quotes. Text from the database is
// written as it is; bytes that are not UTF-8 (only possible in files written by other
// programs) become U+FFFD, so the answer always stays valid JSON.
void append_string_content(std::string& out, std::string_view text) {
  std::size_t run_start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::uint64_t word = 0;
    if (text.size() - i >= sizeof word) {
      std::memcpy(&word, text.data() + i, sizeof word);
      if (plain_word(word)) {
        i += sizeof word;
        continue;
      }
    }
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

// Writes `literal`, then the characters of `text`. Each literal closes the text
// before it and opens the next ('","name":"'), so a text field costs two appends.
void append_after(std::string& out, std::string_view literal, std::string_view text) {
  out.append(literal);
  append_string_content(out, text);
}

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
  char digits[24];
  const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
  out.append(digits, end);
}

void append_json(std::string& out, Nothing) { out += "null"; }

void append_json(std::string& out, const Practice& practice) {
  out += "{\"id\":";
  append_optional_integer(out, practice.id);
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
  append_after(out, ",\"salutation\":\"", contact.salutation);
  append_after(out, "\",\"first_name\":\"", contact.first_name);
  append_after(out, "\",\"last_name\":\"", contact.last_name);
  append_after(out, "\",\"title\":\"", contact.title);
  append_after(out, "\",\"email\":\"", contact.email);
  append_after(out, "\",\"phone\":\"", contact.phone);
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
