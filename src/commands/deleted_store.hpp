#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <string>
#include <vector>

#include "result/result.hpp"

// The store of deleted records: practices with the contacts that went with them, and contacts
// deleted on their own, each with its history, kept under the change that deleted them. A
// record is live or stored, never both; a move either way keeps every value.
namespace quorvel::store {

// Moves the practices `ids` (a JSON array), their contacts and those contacts' history into
// the store under `change`; answers how many contacts went with them.
std::int64_t keep_practices(SQLite::Database& connection, std::int64_t change,
                            const std::string& ids);

// Moves the contacts `ids` (a JSON array) and their history into the store under `change`.
std::int64_t keep_contacts(SQLite::Database& connection, std::int64_t change,
                           const std::string& ids);

// Puts the stored practices (with the contacts that went with them) and the stored contacts
// back where they were. A contact whose practice is stored brings that practice back whole.
// Refuses an identifier that is no entry of the store, before anything is put back.
Result<Nothing> put_back(SQLite::Database& connection, std::vector<std::int64_t> practices,
                         const std::vector<std::int64_t>& contacts);

// Puts back all that `change` stored, as put_back does; its rows in the store go when the
// change is forgotten.
Result<Nothing> put_back_change(SQLite::Database& connection, std::int64_t change);

}  // namespace quorvel::store
