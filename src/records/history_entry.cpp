/*
 * Writes history entries as JSON and builds the subquery that dates a contact's last e-mail.
 */
#include "records/history_entry.hpp"

#include "db/schema.hpp"
#include "records/record_json.hpp"

namespace quorvel {

void append_json(std::string& out, const HistoryEntry& entry) {
  records::append_fields_json(out, entry);
}

std::string last_emailed_sql(std::string_view alias) {
  // The alias must not be h, which the subquery takes for itself.
  return "(SELECT MAX(h.at) FROM contact_history h WHERE h.contact_id = " + std::string(alias) +
         ".id AND h." + db::kSentEntryCondition + ")";
}

}  // namespace quorvel
