#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "export/csv_export.hpp"
#include "export/workbook_export.hpp"
#include "result/result.hpp"

namespace quorvel {

// The exports read the stored records straight from the database, one at a time, so that an
// export of any size holds only the record being written. The connection must stay untouched
// by anything else while a source is read.

// The stored practices, each with its contacts, and the field log's activities, for the
// workbook; with `selected`, only those contacts (all stored: no_such_contact), each under
// its practice, and no activities.
WorkbookSource stored_practices(SQLite::Database& connection,
                                std::optional<std::vector<std::int64_t>> selected = std::nullopt);

// The stored contacts with `ids`, in that order, each with its practice's street and zip, for
// the CSV file; `ids` all name contacts (no_such_contact), each comes once, and they must
// outlive the source.
ContactSource stored_contacts(SQLite::Database& connection, const std::vector<std::int64_t>& ids);

// The refusal, as the error of the host call `call`, of the first of `ids` that names no
// stored contact; nothing when every one does.
std::optional<Error> no_such_contact(SQLite::Database& connection, const char* call,
                                     const std::vector<std::int64_t>& ids);

}  // namespace quorvel
