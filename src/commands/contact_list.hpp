#pragma once

#include <SQLiteCpp/Database.h>

#include <vector>

#include "records/contact.hpp"

namespace quorvel {

// Every contact with its practice's fields, by practice name, last and first name.
std::vector<Contact> contacts_in_list_order(SQLite::Database& connection);

}  // namespace quorvel
