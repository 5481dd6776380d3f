#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <string>

namespace quorvel {

// Marks the contact sent and records the e-mail written from the composer, inside the
// caller's transaction; false, with nothing written, when no contact has `id`.
bool record_email(SQLite::Database& connection, std::int64_t id,
                  const std::string& template_category, const std::string& template_title,
                  const std::string& subject);

}  // namespace quorvel
