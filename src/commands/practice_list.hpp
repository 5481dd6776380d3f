#pragma once

#include <SQLiteCpp/Database.h>

#include <vector>

#include "records/practice.hpp"

namespace quorvel {

// Every practice, in name order: the practice list and the top level of the contacts tree.
std::vector<Practice> practices_by_name(SQLite::Database& connection);

}  // namespace quorvel
