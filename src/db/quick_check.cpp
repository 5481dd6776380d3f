#include "db/quick_check.hpp"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace quorvel::db {

bool passes_quick_check(SQLite::Database& connection) {
  try {
    // The first problem is enough to refuse the file, so the check stops there.
    return connection.execAndGet("PRAGMA quick_check(1);").getString() == "ok";
  } catch (const SQLite::Exception& error) {
    // Damage in the schema itself stops the check before it can report a problem, and a
    // damaged header (its magic overwritten, an impossible page size) before it can start.
    if (error.getErrorCode() == SQLITE_CORRUPT || error.getErrorCode() == SQLITE_NOTADB) {
      return false;
    }
    throw;
  }
}

}  // namespace quorvel::db
