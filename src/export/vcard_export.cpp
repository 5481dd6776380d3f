#include "export/vcard_export.hpp"

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "export/practices_by_id.hpp"
#include "files/file_commit.hpp"

namespace quorvel {

namespace {

// The longest physical line, in octets, line break not counted.
constexpr std::size_t kLineOctets = 75;

// A text value with backslash, comma, semicolon and line breaks escaped; a CRLF pair is one
// line break.
std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\\' || c == ',' || c == ';') {
      out += '\\';
      out += c;
    } else if (c == '\r') {
      out += "\\n";
      if (at + 1 < text.size() && text[at + 1] == '\n') {
        ++at;
      }
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

// A structured value: each component escaped, joined by ";".
std::string structured(std::initializer_list<std::string_view> parts) {
  std::string out;
  bool first = true;
  for (const std::string_view part : parts) {
    if (!first) {
      out += ';';
    }
    first = false;
    out += escaped(part);
  }
  return out;
}

// Appends "name:value" folded: a longer line breaks before the octet that would pass the limit
// (never inside a UTF-8 sequence) and goes on after a space.
void append_line(std::string& out, std::string_view name, std::string_view value) {
  std::string line(name);
  line += ':';
  line += value;
  std::string_view rest = line;
  std::size_t room = kLineOctets;
  while (rest.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(rest[cut]) & 0xC0U) == 0x80U) {
      --cut;
    }
    out += rest.substr(0, cut);
    out += "\r\n ";
    rest.remove_prefix(cut);
    room = kLineOctets - 1;  // the leading space counts
  }
  out += rest;
  out += "\r\n";
}

void append_if_any(std::string& out, std::string_view name, std::string_view text) {
  if (!text.empty()) {
    append_line(out, name, escaped(text));
  }
}

// The formatted name a card must have: the person's name, else the e-mail, else the practice.
std::string formatted_name(const Contact& contact, const Practice& practice) {
  std::string name = contact.first_name;
  if (!contact.last_name.empty()) {
    name += (name.empty() ? "" : " ") + contact.last_name;
  }
  if (name.empty()) {
    name = contact.email.empty() ? practice.name : contact.email;
  }
  return name;
}

void append_card(std::string& out, const Contact& contact, const Practice& practice) {
  out += "BEGIN:VCARD\r\nVERSION:4.0\r\n";
  append_line(out, "FN", escaped(formatted_name(contact, practice)));
  // Family name; given name; additional names; honorific prefix; honorific suffix.
  append_line(out, "N",
              structured({contact.last_name, contact.first_name, "", contact.salutation, ""}));
  append_if_any(out, "ORG", practice.name);
  append_if_any(out, "TITLE", contact.title);
  append_if_any(out, "EMAIL", contact.email);
  append_if_any(out, "TEL;TYPE=work", contact.phone);
  append_if_any(out, "NOTE", contact.notes);
  if (!(practice.street.empty() && practice.city.empty() && practice.state.empty() &&
        practice.zip.empty())) {
    // Post office box; extended address; street; locality; region; postal code; country.
    append_line(
        out, "ADR;TYPE=work",
        structured({"", "", practice.street, practice.city, practice.state, practice.zip, ""}));
  }
  out += "END:VCARD\r\n";
}

}  // namespace

std::string contacts_vcard(const std::vector<Contact>& contacts,
                           const std::vector<Practice>& practices) {
  const PracticesById practice_of(practices);
  std::string out;
  for (const Contact& contact : contacts) {
    append_card(out, contact, practice_of.of(contact));
  }
  return out;
}

Result<ExportSummary> write_contacts_vcard(const std::vector<Contact>& contacts,
                                           const std::vector<Practice>& practices,
                                           const std::filesystem::path& target) {
  if (Result<Nothing> written =
          files::write_whole_file(contacts_vcard(contacts, practices), target);
      !written) {
    return std::move(written).error();
  }
  return ExportSummary{contacts.size(), 0};
}

}  // namespace quorvel
