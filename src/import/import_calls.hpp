#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/db_state.hpp"
#include "import/chosen_files.hpp"
#include "import/import_outcome.hpp"
#include "import/import_session.hpp"
#include "import/sheet_columns.hpp"
#include "import/stored_standing.hpp"
#include "json/json_text.hpp"
#include "records/duplicate_group.hpp"
#include "records/practice_with_contacts.hpp"
#include "result/background.hpp"
#include "result/result.hpp"

// The import's host calls: the file readers, and the session that previews a chosen file and
// imports its chosen sheets. The readers' work runs off the main thread; the session is kept
// on it.
namespace quorvel {

// host.read_workbook {data} → {"sheets":[…]}: the workbook reader's answer.
Background<JsonText> read_workbook_call(std::string bytes);

// host.read_delimited {data, sheet} → the same for a CSV or TSV file, one sheet named `sheet`.
Background<JsonText> read_delimited_call(std::string bytes, std::string sheet);

using PreviewRead = Background<std::vector<PreviewedSheet>, FilePreview>;

// host.preview_workbook {data} → ImportSession::keep's answer for the workbook's sheets.
PreviewRead preview_workbook_call(ImportSession& session, std::string bytes);

// host.preview_delimited {data, sheet}: a CSV or TSV file, one sheet named `sheet`.
PreviewRead preview_delimited_call(ImportSession& session, std::string bytes, std::string sheet);

// host.preview_chosen_file {name, sheet}: the file of that name that the user picked in the
// program's own file chooser, read by the back end from where it lies; null when the host has
// no such file, and the page sends the bytes instead.
Background<std::optional<std::vector<PreviewedSheet>>, std::optional<FilePreview>>
preview_chosen_file_call(ImportSession& session, const ChosenFiles& chosen, const std::string& name,
                         std::string sheet);

// host.preview_practices {preview, sheets}: the practices of those sheets, in that order,
// each with its standing against the store.
Result<std::vector<PreviewedPractice>> preview_practices_call(
    ImportSession& session, DbState& state, std::int64_t preview,
    const std::vector<std::size_t>& sheets);

// host.import_preview {preview, sheets, fill_empty?}: stores those sheets' practices whose
// names are not stored (without regard to case or surrounding white space), with their
// contacts, as `import_contacts` stores them, and the contacts that stored practices do not
// have yet; with `fill_empty`, fills the stored records' empty fields from the file. All or
// nothing; answers what it stored.
Result<ImportOutcome> import_preview_call(ImportSession& session, DbState& state,
                                          std::int64_t preview,
                                          const std::vector<std::size_t>& sheets, bool fill_empty);

// host.count_preview_import {preview, sheets}: what host.import_preview would store; nothing is
// stored.
Result<ImportPlanCounts> count_preview_import_call(ImportSession& session, DbState& state,
                                                   std::int64_t preview,
                                                   const std::vector<std::size_t>& sheets);

// host.count_preview_duplicates {preview, sheets}: how many of the new practices and their
// contacts that importing those sheets would store are likely duplicates of stored records;
// nothing is stored.
Result<ImportDuplicates> count_preview_duplicates_call(ImportSession& session, DbState& state,
                                                       std::int64_t preview,
                                                       const std::vector<std::size_t>& sheets);

// host.sheet_columns {preview, sheet}: what the mapping step shows of the sheet at position
// `sheet`.
Result<SheetColumns> sheet_columns_call(ImportSession& session, DbState& state,
                                        std::int64_t preview, std::int64_t sheet);

// host.map_sheet {preview, sheet, fields, all_in?, category?}: the sheet is read by these
// fields (one name per column) from now on, and the fields are remembered for the next sheet
// with the same headers; answers the sheet's entry as the preview shows it.
Result<PreviewSheetEntry> map_sheet_call(ImportSession& session, DbState& state,
                                         std::int64_t preview, std::int64_t sheet,
                                         const std::vector<std::string>& fields, std::string all_in,
                                         std::string category);

// host.close_preview {preview}: the dialog closed; the sheets are let go.
Result<Nothing> close_preview_call(ImportSession& session, std::int64_t preview);

}  // namespace quorvel
