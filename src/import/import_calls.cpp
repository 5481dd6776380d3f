#include "import/import_calls.hpp"

#include <SQLiteCpp/Transaction.h>

#include <utility>

#include "commands/commands.hpp"
#include "commands/practice_import.hpp"
#include "csv/delimited_file.hpp"
#include "import/preview_reading.hpp"
#include "import/sheet_mapping.hpp"
#include "lib/memory_release.hpp"
#include "sheet_import/sheet_reading.hpp"
#include "sheet_import/sheet_row.hpp"
#include "xlsx/workbook_reader.hpp"

namespace quorvel {

namespace {

Result<JsonText> as_json_text(Result<std::string> answer) {
  if (!answer) {
    return std::move(answer).error();
  }
  return JsonText{*std::move(answer)};
}

// The preview is kept on the main thread once read, in place of the one before.
std::function<Result<FilePreview>(std::vector<PreviewedSheet>)> kept_in(ImportSession& session) {
  return [&session](std::vector<PreviewedSheet> sheets) -> Result<FilePreview> {
    return session.keep(std::move(sheets));
  };
}

}  // namespace

Background<JsonText> read_workbook_call(std::string bytes) {
  return {[bytes = std::move(bytes)] { return as_json_text(read_workbook(bytes)); }};
}

Background<JsonText> read_delimited_call(std::string bytes, std::string sheet) {
  return {[bytes = std::move(bytes), sheet = std::move(sheet)] {
    return as_json_text(read_delimited_file(bytes, sheet));
  }};
}

PreviewRead preview_workbook_call(ImportSession& session, std::string bytes) {
  return {[bytes = std::move(bytes)] { return preview_workbook_sheets(bytes); }, kept_in(session)};
}

PreviewRead preview_delimited_call(ImportSession& session, std::string bytes, std::string sheet) {
  return {[bytes = std::move(bytes), sheet = std::move(sheet)] {
            return preview_delimited_sheet(bytes, sheet);
          },
          kept_in(session)};
}

Background<std::optional<std::vector<PreviewedSheet>>, std::optional<FilePreview>>
preview_chosen_file_call(ImportSession& session, const ChosenFiles& chosen, const std::string& name,
                         std::string sheet) {
  using Read = std::optional<std::vector<PreviewedSheet>>;
  // Only a file the user picked is read: the page names it, it never gives a path.
  std::optional<std::filesystem::path> path = chosen.chosen_file(name);
  return {[path = std::move(path), sheet = std::move(sheet)]() -> Result<Read> {
            if (!path) {
              return Read{};
            }
            Result<std::vector<PreviewedSheet>> read = preview_file(*path, sheet);
            if (!read) {
              return std::move(read).error();
            }
            return Read{*std::move(read)};
          },
          [&session](Read read) -> Result<std::optional<FilePreview>> {
            if (!read) {
              return std::optional<FilePreview>{};
            }
            return std::optional<FilePreview>{session.keep(*std::move(read))};
          }};
}

Result<std::vector<PreviewedPractice>> preview_practices_call(
    ImportSession& session, DbState& state, std::int64_t preview,
    const std::vector<std::size_t>& sheets) {
  Result<std::vector<PracticeWithContacts>> groups = session.practices(preview, sheets);
  if (!groups) {
    return std::move(groups).error();
  }
  return state.run<std::vector<PreviewedPractice>>([&](SQLite::Database& connection) {
    const std::vector<ImportedPractice> plan = plan_import(connection, *groups);
    return previewed_practices(std::move(*groups), plan);
  });
}

Result<ImportOutcome> import_preview_call(ImportSession& session, DbState& state,
                                          std::int64_t preview,
                                          const std::vector<std::size_t>& sheets, bool fill_empty) {
  Result<std::vector<PracticeWithContacts>> groups = session.practices(preview, sheets);
  if (!groups) {
    return std::move(groups).error();
  }
  // The store is read in the import's own transaction, so a practice or contact stored in
  // between cannot be stored twice.
  return state.run<ImportOutcome>([&](SQLite::Database& connection) {
    SQLite::Transaction transaction(connection, SQLite::TransactionBehavior::IMMEDIATE);
    std::vector<ImportedPractice> plan = plan_import(connection, std::move(*groups));
    const ImportOutcome stored = store_plan(connection, plan, fill_empty);
    transaction.commit();
    return stored;
  });
}

Result<ImportPlanCounts> count_preview_import_call(ImportSession& session, DbState& state,
                                                   std::int64_t preview,
                                                   const std::vector<std::size_t>& sheets) {
  Result<std::vector<PracticeWithContacts>> groups = session.practices(preview, sheets);
  if (!groups) {
    return std::move(groups).error();
  }
  return state.run<ImportPlanCounts>([&](SQLite::Database& connection) {
    return count_plan(*groups, plan_import(connection, *groups));
  });
}

Result<ImportDuplicates> count_preview_duplicates_call(ImportSession& session, DbState& state,
                                                       std::int64_t preview,
                                                       const std::vector<std::size_t>& sheets) {
  Result<std::vector<PracticeWithContacts>> groups = session.practices(preview, sheets);
  if (!groups) {
    return std::move(groups).error();
  }
  // Only what the import would store counts: the practices whose names are stored are left
  // out as the import leaves them out.
  Result<std::vector<PracticeWithContacts>> fresh =
      state.run<std::vector<PracticeWithContacts>>([&](SQLite::Database& connection) {
        return groups_not_stored(std::move(*groups), stored_practice_names(connection));
      });
  if (!fresh) {
    return std::move(fresh).error();
  }
  return count_import_duplicates(state, std::move(*fresh));
}

namespace {

// The kept sheet at position `sheet` of preview `preview`.
Result<const Sheet*> kept_sheet(const ImportSession& session, std::int64_t preview,
                                std::int64_t sheet) {
  if (sheet < 0) {
    return Error{"the file has no sheet " + std::to_string(sheet + 1)};
  }
  return session.sheet(preview, static_cast<std::size_t>(sheet));
}

// The first data rows' texts, one per column.
std::vector<std::vector<std::string>> first_rows(const Sheet& sheet) {
  std::vector<std::vector<std::string>> rows;
  for (std::size_t index = 1; index < sheet.row_count() && rows.size() < kMappingRowsShown;
       ++index) {
    std::vector<std::string>& texts = rows.emplace_back(sheet.width());
    for (const Sheet::Cell& cell : sheet.row(index)) {
      texts[cell.column] = sheet_import::cell_text(sheet_import::cell_of(sheet, cell));
    }
  }
  return rows;
}

}  // namespace

Result<SheetColumns> sheet_columns_call(ImportSession& session, DbState& state,
                                        std::int64_t preview, std::int64_t sheet) {
  Result<const Sheet*> found = kept_sheet(session, preview, sheet);
  if (!found) {
    return std::move(found).error();
  }
  const Sheet& chosen = **found;
  const auto position = static_cast<std::size_t>(sheet);
  SheetColumns columns{header_texts(chosen), {}, first_rows(chosen), "guessed", {}, {}};
  std::vector<MappedField> fields;
  if (const std::optional<SheetMapping>& mapping = session.mapping(position)) {
    fields = mapping->fields;
    columns.source = "chosen";
    columns.all_in = mapping->all_in;
    columns.category = mapping->category;
  } else {
    Result<std::optional<std::vector<MappedField>>> remembered =
        state.run<std::optional<std::vector<MappedField>>>(
            [&](SQLite::Database& connection) { return remembered_fields(connection, chosen); });
    if (!remembered) {
      return std::move(remembered).error();
    }
    if (*remembered) {
      fields = **remembered;
      columns.source = "remembered";
    } else {
      fields = guess_columns(chosen);
    }
  }
  for (const MappedField field : fields) {
    columns.fields.emplace_back(field_name(field));
  }
  return columns;
}

Result<PreviewSheetEntry> map_sheet_call(ImportSession& session, DbState& state,
                                         std::int64_t preview, std::int64_t sheet,
                                         const std::vector<std::string>& fields, std::string all_in,
                                         std::string category) {
  Result<const Sheet*> found = kept_sheet(session, preview, sheet);
  if (!found) {
    return std::move(found).error();
  }
  Result<std::vector<MappedField>> named = fields_named(fields, **found);
  if (!named) {
    return std::move(named).error();
  }
  Result<Nothing> remembered = state.run<Nothing>([&](SQLite::Database& connection) {
    remember_fields(connection, **found, *named);
    return Nothing{};
  });
  if (!remembered) {
    return std::move(remembered).error();
  }
  return session.map(preview, static_cast<std::size_t>(sheet),
                     {*std::move(named), std::move(all_in), std::move(category)});
}

Result<Nothing> close_preview_call(ImportSession& session, std::int64_t preview) {
  session.close(preview);
  // What reading the file took, and the kept sheets, were many times the file's size.
  give_back_freed_memory();
  return Nothing{};
}

}  // namespace quorvel
