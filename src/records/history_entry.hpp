#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "records/field.hpp"

namespace quorvel {

// One entry of a contact's history: an e-mail written from the composer, a change of its
// sent mark, or a note. Output only; the commands that add entries take plain arguments.
struct HistoryEntry {
  std::optional<std::int64_t> id;
  std::int64_t contact_id = 0;
  std::string at;    // UTC, ISO 8601
  std::string kind;  // one of the kinds in db/schema.hpp
  // An e-mail's template as it was when it was sent; empty for the other kinds.
  std::string template_category;
  std::string template_title;
  std::string subject;
  std::string note;
  // For a note: when its text was last changed, and when it was deleted (UTC, ISO 8601), or
  // empty. A deleted note stays in the history, shown as deleted.
  std::string edited_at;
  std::string deleted_at;
  // A sent mark that an import made, dated at the import.
  bool by_import = false;

  bool operator==(const HistoryEntry&) const = default;
};

template <>
struct records::Shape<HistoryEntry> {
  static constexpr const char* kTable = "contact_history";
  static constexpr std::size_t kJsonRoom = 192;
  static constexpr std::tuple kFields{
      Field{"id", &HistoryEntry::id, Column::kKey},
      Field{"contact_id", &HistoryEntry::contact_id},
      Field{"at", &HistoryEntry::at},
      Field{"kind", &HistoryEntry::kind},
      Field{"template_category", &HistoryEntry::template_category},
      Field{"template_title", &HistoryEntry::template_title},
      Field{"subject", &HistoryEntry::subject},
      Field{"note", &HistoryEntry::note},
      Field{"edited_at", &HistoryEntry::edited_at},
      Field{"deleted_at", &HistoryEntry::deleted_at},
      Field{"by_import", &HistoryEntry::by_import},
  };
};

void append_json(std::string& out, const HistoryEntry& entry);

// The time of the latest entry that dates the last e-mail of the contact whose row is under
// `alias`, or NULL.
std::string last_emailed_sql(std::string_view alias);

}  // namespace quorvel
