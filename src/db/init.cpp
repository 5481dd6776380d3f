#include "db/init.hpp"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Transaction.h>

#include "db/default_templates.hpp"
#include "db/legacy_migration.hpp"
#include "db/schema.hpp"

namespace quorvel {

Result<Nothing> init(SQLite::Database& connection) {
  try {
    // Both settings must be made outside a transaction to take effect.
    connection.exec("PRAGMA journal_mode=WAL;");
    connection.exec("PRAGMA foreign_keys=ON;");
    connection.exec(kPageCachePragma);

    // One transaction for schema, defaults and conversion: a failure part-way leaves
    // the file as it was, so the next start can try again.
    SQLite::Transaction transaction(connection, SQLite::TransactionBehavior::IMMEDIATE);
    db::create_practices_table(connection);
    // An older `contacts` table may lack `practice_id`, so it is recognised before
    // anything (such as the index) refers to that column.
    if (db::has_legacy_layout(connection)) {
      db::migrate_legacy_layout(connection);
    } else {
      db::create_contacts_table(connection);
    }
    db::create_templates_table(connection);
    db::create_history_table(connection);
    db::seed_default_templates(connection);
    transaction.commit();
  } catch (const SQLite::Exception& error) {
    return Error{error.what()};
  }
  return Nothing{};
}

}  // namespace quorvel
