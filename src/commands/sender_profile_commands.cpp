#include <SQLiteCpp/Statement.h>

#include <optional>

#include "commands/commands.hpp"
#include "db/row_query.hpp"

namespace quorvel {

Result<std::optional<SenderProfile>> get_sender_profile(DbState& state) {
  return state.run<std::optional<SenderProfile>>(
      [](SQLite::Database& connection) -> std::optional<SenderProfile> {
        RowQuery query(connection,
                       "SELECT name, company, phone, signature FROM sender_profile WHERE id=1");
        if (!query.next()) {
          return std::nullopt;
        }
        return SenderProfile{query.text(0), query.text(1), query.text(2), query.text(3)};
      });
}

Result<Nothing> save_sender_profile(DbState& state, SenderProfile profile) {
  return state.run<Nothing>([&](SQLite::Database& connection) {
    SQLite::Statement upsert(connection,
                             "INSERT INTO sender_profile (id, name, company, phone, signature) "
                             "VALUES (1, ?, ?, ?, ?) ON CONFLICT(id) DO UPDATE SET "
                             "name=excluded.name, company=excluded.company, "
                             "phone=excluded.phone, signature=excluded.signature, "
                             "updated_at=datetime('now')");
    upsert.bindNoCopy(1, profile.name);
    upsert.bindNoCopy(2, profile.company);
    upsert.bindNoCopy(3, profile.phone);
    upsert.bindNoCopy(4, profile.signature);
    upsert.exec();
    return Nothing{};
  });
}

}  // namespace quorvel
