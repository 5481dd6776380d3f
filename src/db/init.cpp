#include "db/init.hpp"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <cerrno>

#include "db/default_templates.hpp"
#include "db/schema_steps.hpp"

namespace quorvel {

namespace {

// SQLite says "database or disk is full", or, when the disk fills while it maps its journal's
// index, "disk I/O error": neither tells the user what to do.
bool disk_is_full(const SQLite::Exception& error, SQLite::Database& connection) {
  const int code = error.getErrorCode();
  return code == SQLITE_FULL ||
         (code == SQLITE_IOERR && sqlite3_system_errno(connection.getHandle()) == ENOSPC);
}

}  // namespace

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
    if (disk_is_full(error, connection)) {
      return Error{"the disk is full: there is no room to write " + connection.getFilename()};
    }
    return Error{error.what()};
  }
  return Nothing{};
}

}  // namespace quorvel
