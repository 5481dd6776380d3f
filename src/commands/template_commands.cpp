/*
 * Lists, saves and deletes templates by running the shared record SQL inside DbState::run, which
 * supplies the connection and carries the outcome back as a Result.
 */
#include <string>

#include "commands/commands.hpp"
#include "db/row_query.hpp"
#include "records/record_sql.hpp"

namespace quorvel {

Result<std::vector<Template>> get_templates(DbState& state) {
  return state.run<std::vector<Template>>([](SQLite::Database& connection) {
    // Built on the first call and reused after that.
    static const std::string sql = records::select_sql<Template>() + " ORDER BY category, title";
    RowQuery query(connection, sql.c_str());
    std::vector<Template> templates;
    while (query.next()) {
      // Fills the new element in place instead of moving a finished one in.
      records::read_row(query, templates.emplace_back());
    }
    return templates;
  });
}

Result<std::int64_t> upsert_template(DbState& state, Template template_) {
  return state.run<std::int64_t>(
      [&](SQLite::Database& connection) { return records::save(connection, template_); });
}

Result<Nothing> delete_template(DbState& state, std::int64_t id) {
  return state.run<Nothing>(
      [id](SQLite::Database& connection) { return records::delete_row<Template>(connection, id); });
}

}  // namespace quorvel
