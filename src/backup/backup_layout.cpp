#include "backup/backup_layout.hpp"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string_view>

#include "db/init.hpp"
#include "db/schema_steps.hpp"

namespace quorvel::backup {

namespace {

// Every table the program has made in any version: `contacts_new` is what an older version's
// conversion left when it stopped part-way, which the first step removes.
constexpr std::string_view kOwnTables[] = {"practices",
                                           "contacts",
                                           "templates",
                                           "contact_history",
                                           "contacts_new",
                                           "changes",
                                           "changed_marks",
                                           "changed_categories",
                                           "deleted_practices",
                                           "deleted_contacts",
                                           "deleted_history",
                                           "mail_queue",
                                           "mail_queue_letters",
                                           "mail_queue_left_out",
                                           "duplicate_dismissals",
                                           "duplicate_dismissal_records",
                                           "merge_moves",
                                           "merge_kept",
                                           "sender_profile",
                                           "activities",
                                           "activity_contacts",
                                           "next_steps",
                                           "practice_plans",
                                           "category_plans",
                                           "follow_up_snoozes",
                                           "deleted_activities",
                                           "deleted_activity_contacts",
                                           "deleted_next_steps",
                                           "deleted_practice_plans",
                                           "deleted_follow_up_snoozes",
                                           "column_mappings"};

bool own_table(std::string_view name) {
  return name.starts_with("sqlite_") ||
         std::find(std::begin(kOwnTables), std::end(kOwnTables), name) != std::end(kOwnTables);
}

std::string rows_as_text(SQLite::Statement& query) {
  std::string text;
  while (query.executeStep()) {
    for (int column = 0; column < query.getColumnCount(); ++column) {
      text += query.getColumn(column).getString() + ",";
    }
    text += ";";
  }
  return text;
}

// Each table's columns and references and each index's definition, by name.
std::map<std::string, std::string> layout(SQLite::Database& connection) {
  std::map<std::string, std::string> objects;
  SQLite::Statement items(connection,
                          "SELECT type, name, COALESCE(sql, '') FROM sqlite_schema WHERE name "
                          "NOT LIKE 'sqlite_%'");
  while (items.executeStep()) {
    std::string type = items.getColumn(0).getString();
    const std::string name = items.getColumn(1).getString();
    if (type != "table") {
      objects[type.append(" ").append(name)] = items.getColumn(2).getString();
      continue;
    }
    SQLite::Statement columns(connection,
                              "SELECT name, type, \"notnull\", dflt_value, pk FROM "
                              "pragma_table_xinfo(?) ORDER BY cid");
    columns.bind(1, name);
    SQLite::Statement references(connection,
                                 "SELECT \"table\", \"from\", \"to\", on_delete FROM "
                                 "pragma_foreign_key_list(?) ORDER BY id, seq");
    references.bind(1, name);
    objects["table " + name] = rows_as_text(columns) + " references " + rows_as_text(references);
  }
  return objects;
}

const std::map<std::string, std::string>& new_file_layout() {
  static const std::map<std::string, std::string> objects = [] {
    SQLite::Database fresh(":memory:", SQLite::OPEN_READWRITE);
    (void)init(fresh);
    return layout(fresh);
  }();
  return objects;
}

}  // namespace

std::string layout_difference(SQLite::Database& connection) {
  const std::map<std::string, std::string> found = layout(connection);
  const std::map<std::string, std::string>& expected = new_file_layout();
  for (const auto& [name, definition] : expected) {
    const auto there = found.find(name);
    if (there == found.end()) {
      return "it has no " + name;
    }
    if (there->second != definition) {
      return "its " + name + " is not as Quorvel CRM makes it";
    }
  }
  for (const auto& [name, definition] : found) {
    if (!expected.contains(name)) {
      return "it holds the " + name + ", which Quorvel CRM does not make";
    }
  }
  return {};
}

std::string foreign_layout(SQLite::Database& file) {
  SQLite::Statement objects(file, "SELECT type, name FROM sqlite_schema");
  while (objects.executeStep()) {
    const std::string type = objects.getColumn(0).getString();
    std::string name = objects.getColumn(1).getString();
    if (type == "trigger" || type == "view") {
      return "it holds a " + type + " that Quorvel CRM does not make (" + name.append(")");
    }
    if (type == "table" && !own_table(name)) {
      return "it holds a table that Quorvel CRM does not make (" + name + ")";
    }
  }
  const int version = db::stored_version(file);
  if (version > db::kStorageVersion) {
    return "it was written by a newer version of Quorvel CRM (storage version " +
           std::to_string(version) + ")";
  }
  // The same steps a start would run, on the schema alone.
  SQLite::Database schema(":memory:", SQLite::OPEN_READWRITE);
  SQLite::Statement statements(file,
                               "SELECT sql FROM sqlite_schema WHERE sql IS NOT NULL AND name NOT "
                               "LIKE 'sqlite_%' ORDER BY type = 'index'");
  try {
    while (statements.executeStep()) {
      schema.exec(statements.getColumn(0).getString());
    }
    schema.exec("PRAGMA user_version=" + std::to_string(version));
  } catch (const SQLite::Exception& error) {
    return std::string("its schema cannot be read (") + error.what() + ")";
  }
  if (Result<Nothing> updated = init(schema); !updated) {
    return "its tables are not ones Quorvel CRM wrote (" + updated.error().message + ")";
  }
  return layout_difference(schema);
}

}  // namespace quorvel::backup
