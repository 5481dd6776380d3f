#include "db/init.hpp"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Transaction.h>

#include "db/default_templates.hpp"
#include "db/schema_steps.hpp"

namespace quorvel {

Result<Nothing> init(SQLite::Database& connection) {
  try {
    // Read before any setting is made: a file from a newer version is left exactly as found.
    if (const int version = db::stored_version(connection); version > db::kStorageVersion) {
      return Error{db::newer_version_refusal(connection.getFilename(), version)};
    }
    // Both settings must be made outside a transaction to take effect.
    connection.exec("PRAGMA journal_mode=WAL;");
    connection.exec("PRAGMA foreign_keys=ON;");
    connection.exec(kPageCachePragma);

    // One transaction for the steps and the defaults: a failure part-way leaves the file as
    // it was, so the next start can try again.
    SQLite::Transaction transaction(connection, SQLite::TransactionBehavior::IMMEDIATE);
    db::upgrade_to_current(connection, db::stored_version(connection));
    db::seed_default_templates(connection);
    transaction.commit();
  } catch (const SQLite::Exception& error) {
    return Error{error.what()};
  }
  return Nothing{};
}

}  // namespace quorvel
