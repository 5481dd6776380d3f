#include "vcard/vcard_sheet.hpp"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "csv/text_decoding.hpp"
#include "sheet_import/person_name.hpp"
#include "sheet_import/white_space.hpp"
#include "sheets/sheet_json.hpp"
#include "vcard/content_lines.hpp"
#include "vcard/property_values.hpp"
#include "xlsx/errors.hpp"
#include "xlsx/limits.hpp"

namespace quorvel {

namespace {

using vcard::ContentLine;

// The split-column layout's columns that a card fills.
enum Column : std::uint8_t {
  kPracticeName = 0,
  kPracticeType = 1,
  kPracticePhone = 3,
  kStreet = 4,
  kCity = 5,
  kState = 6,
  kZip = 7,
  kPersonName = 9,
  kTitle = 10,
  kEmail = 11,
  kPersonPhone = 12,
  kNotes = 13,
  kWidth = 14,
};

constexpr std::array<std::string_view, kWidth> kHeader{
    "Practice", "Type", "ID",   "Phone", "Street", "City",  "State",
    "Zip",      "Sent", "Name", "Title", "E-mail", "Phone", "Notes"};

struct Address {
  std::string street;
  std::string city;
  std::string state;
  std::string zip;
};

struct Person {
  std::string name;
  std::string title;
  std::string email;
  std::string phone;
  std::string notes;
};

struct Practice {
  std::string name;
  std::string phone;
  Address address;
  std::vector<Person> people;
};

// What one card says, each property the first of its kind unless a later one is preferred.
struct Card {
  std::string full_name;
  std::vector<std::string> name_parts;
  std::string organisation;
  std::string title;
  std::string email;
  std::string phone;
  std::optional<Address> address;
  std::string notes;
  bool work_phone = false;
  bool preferred_email = false;
  bool work_address = false;
};

std::string text_of(const ContentLine& line) {
  return std::string(sheet_import::trim_white_space(vcard::unescaped(vcard::decoded_value(line))));
}

void check_value(const std::string& value, const ContentLine& line) {
  if (value.size() > xlsx::kMaxTextBytes) {
    throw xlsx::WorkbookError("Line " + std::to_string(line.line) + " holds a value longer than " +
                              std::to_string(xlsx::kMaxTextBytes >> 10) + " KiB.");
  }
}

// vCard 4.0 writes a telephone number as a URI: "tel:+1-555-0100".
std::string phone_number(std::string text) {
  constexpr std::string_view kScheme = "tel:";
  if (text.size() >= kScheme.size() &&
      g_ascii_strncasecmp(text.c_str(), kScheme.data(), kScheme.size()) == 0) {
    text.erase(0, kScheme.size());
  }
  return text;
}

// The name the split-column name rule reads: the structured name's given, other and family
// names and its suffix (a credential there becomes the title), or else the formatted name.
std::string person_name(const Card& card) {
  std::string name;
  constexpr std::array<std::size_t, 4> kOrder{1, 2, 0, 4};  // given, additional, family, suffix
  for (const std::size_t part : kOrder) {
    if (part < card.name_parts.size() && !card.name_parts[part].empty()) {
      name += (name.empty() ? "" : " ") + card.name_parts[part];
    }
  }
  return name.empty() ? card.full_name : name;
}

void take_property(const ContentLine& line, Card& card) {
  const std::string& name = line.name;
  if (name == "FN") {
    card.full_name = text_of(line);
  } else if (name == "N") {
    card.name_parts = vcard::components(vcard::decoded_value(line));
  } else if (name == "ORG") {
    const std::vector<std::string> parts = vcard::components(vcard::decoded_value(line));
    card.organisation = parts.empty() ? std::string() : parts.front();
  } else if ((name == "TITLE" || name == "ROLE") && card.title.empty()) {
    card.title = std::string(sheet_import::split_layout_title_word(text_of(line)));
  } else if (name == "EMAIL" &&
             (card.email.empty() || (!card.preferred_email && line.has_type("PREF")))) {
    card.email = text_of(line);
    card.preferred_email = line.has_type("PREF");
  } else if (name == "TEL" && (card.phone.empty() || (!card.work_phone && line.has_type("WORK")))) {
    card.phone = phone_number(text_of(line));
    card.work_phone = line.has_type("WORK");
  } else if (name == "ADR" && (!card.address || (!card.work_address && line.has_type("WORK")))) {
    // Post office box, extended address, street, locality, region, postal code, country.
    std::vector<std::string> parts = vcard::components(vcard::decoded_value(line));
    parts.resize(7);
    std::string street = parts[2];
    if (!parts[1].empty()) {
      street += (street.empty() ? "" : ", ") + parts[1];
    }
    card.address = Address{std::move(street), parts[3], parts[4], parts[5]};
    card.work_address = line.has_type("WORK");
  } else if (name == "NOTE" && card.notes.empty()) {
    card.notes = text_of(line);
  }
}

// The practices of the cards, in the order the cards name them.
class Practices {
 public:
  explicit Practices(std::string_view sheet_name) : unnamed_(sheet_name) {}

  void add(const Card& card) {
    const std::string person = person_name(card);
    const bool practice_card =
        !card.organisation.empty() && (person.empty() || person == card.organisation);
    const std::string& organisation = card.organisation.empty() ? unnamed_ : card.organisation;
    const Address address = card.address.value_or(Address{});
    Practice& practice = practice_of(organisation, address.city);
    if (practice.address.street.empty() && practice.address.city.empty()) {
      practice.address = address;
    }
    if (practice_card) {
      if (practice.phone.empty()) {
        practice.phone = card.phone;
      }
      return;
    }
    if (person.empty() && card.email.empty()) {
      return;  // a card without a person or an organisation says nothing to import
    }
    practice.people.push_back(Person{person.empty() ? card.email : person, card.title, card.email,
                                     card.phone, card.notes});
  }

  [[nodiscard]] const std::vector<Practice>& all() const { return practices_; }

 private:
  Practice& practice_of(const std::string& name, const std::string& city) {
    const auto [found, added] = index_.try_emplace({name, city}, practices_.size());
    if (added) {
      practices_.push_back(Practice{name, {}, {}, {}});
    }
    return practices_[found->second];
  }

  std::string unnamed_;
  std::vector<Practice> practices_;
  std::map<std::pair<std::string, std::string>, std::size_t> index_;
};

class SheetWriter {
 public:
  explicit SheetWriter(std::string_view sheet_name) : sheet_(std::string(sheet_name)) {
    sheet_.set_width(kWidth);
  }

  void row(const std::array<std::string_view, kWidth>& cells) {
    if (sheet_.row_count() == xlsx::kMaxRows) {
      throw xlsx::WorkbookError("The file has more than " + std::to_string(xlsx::kMaxRows) +
                                " cards and practices; that is more than can be imported at once.");
    }
    for (std::size_t column = 0; column < cells.size(); ++column) {
      if (!cells[column].empty()) {
        sheet_.add_text(column, cells[column]);
      }
    }
    sheet_.end_row();
    if (kSheetsAnswerStart.size() + sheet_.json_bytes() > xlsx::kMaxAnswerBytes) {
      throw xlsx::WorkbookError("The file's contents come to more than " +
                                std::to_string(xlsx::kMaxAnswerBytes >> 20) +
                                " MiB of text; that is more than can be imported at once.");
    }
  }

  Sheet finished() && {
    sheet_.finish();
    return std::move(sheet_);
  }

 private:
  Sheet sheet_;
};

Sheet sheet_of(const Practices& practices, std::string_view sheet_name) {
  SheetWriter writer(sheet_name);
  writer.row(kHeader);
  for (const Practice& practice : practices.all()) {
    std::array<std::string_view, kWidth> cells{};
    cells[kPracticeName] = practice.name;
    // A practice row needs one of its telling cells filled even when the card gave no
    // address; the layout trims this space away from the type.
    cells[kPracticeType] = " ";
    cells[kPracticePhone] = practice.phone;
    cells[kStreet] = practice.address.street;
    cells[kCity] = practice.address.city;
    cells[kState] = practice.address.state;
    cells[kZip] = practice.address.zip;
    writer.row(cells);
    for (const Person& person : practice.people) {
      std::array<std::string_view, kWidth> row{};
      row[kPersonName] = person.name;
      row[kTitle] = person.title;
      row[kEmail] = person.email;
      row[kPersonPhone] = person.phone;
      row[kNotes] = person.notes;
      writer.row(row);
    }
  }
  return std::move(writer).finished();
}

std::string_view without_byte_order_mark(std::string_view bytes) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kUtf8Mark)) {
    bytes.remove_prefix(kUtf8Mark.size());
  }
  return bytes;
}

bool is_begin(const ContentLine& line) {
  return line.name == "BEGIN" && g_ascii_strcasecmp(line.value.c_str(), "VCARD") == 0;
}

bool is_end(const ContentLine& line) {
  return line.name == "END" && g_ascii_strcasecmp(line.value.c_str(), "VCARD") == 0;
}

}  // namespace

bool looks_like_vcard(std::string_view bytes) {
  bytes = without_byte_order_mark(bytes);
  const std::size_t start = std::min(bytes.find_first_not_of(" \t\r\n"), bytes.size());
  constexpr std::string_view kBegin = "BEGIN:VCARD";
  const std::string_view first = bytes.substr(start, kBegin.size());
  return first.size() == kBegin.size() &&
         g_ascii_strncasecmp(first.data(), kBegin.data(), kBegin.size()) == 0;
}

Result<Sheet> read_vcard_sheet(std::string_view bytes, std::string_view sheet_name) {
  if (bytes.size() > xlsx::kMaxUnpackedBytes) {
    return Error{"The file is larger than " + std::to_string(xlsx::kMaxUnpackedBytes >> 20) +
                 " MiB; that is more than can be imported at once."};
  }
  if (!looks_like_vcard(bytes)) {
    return Error{"This is not a vCard file: it does not start with BEGIN:VCARD."};
  }
  // UTF-16 exports are turned into UTF-8 first; any other file stays bytes, since a 2.1 card
  // may name its own encoding for each value.
  std::string text(without_byte_order_mark(bytes));
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    Result<std::string> decoded = csv::decode_text(bytes);
    if (!decoded) {
      return std::move(decoded).error();
    }
    text = *std::move(decoded);
  }
  try {
    Practices practices(sheet_name);
    std::optional<Card> card;
    std::size_t card_line = 0;
    int depth = 0;  // a 2.1 AGENT property may hold a card of its own
    for (const ContentLine& line : vcard::content_lines(text)) {
      check_value(line.value, line);
      if (is_begin(line)) {
        if (depth++ == 0) {
          card.emplace();
          card_line = line.line;
        }
      } else if (is_end(line) && depth > 0) {
        if (--depth == 0) {
          practices.add(*card);
          card.reset();
        }
      } else if (depth == 1) {
        take_property(line, *card);
      }
    }
    if (depth > 0) {
      return Error{"The file ends inside the card that starts on line " +
                   std::to_string(card_line) + "; its END:VCARD line is missing."};
    }
    return sheet_of(practices, sheet_name);
  } catch (const xlsx::WorkbookError& error) {
    return Error{error.what()};
  }
}

}  // namespace quorvel
