#include <SQLiteCpp/Statement.h>

#include <utility>

#include "commands/commands.hpp"
#include "commands/row_query.hpp"
#include "commands/row_writes.hpp"

namespace quorvel {
namespace {

void bind_template_texts(SQLite::Statement& statement, const Template& template_) {
  statement.bindNoCopy(1, template_.category);
  statement.bindNoCopy(2, template_.title);
  statement.bindNoCopy(3, template_.subject);
  statement.bindNoCopy(4, template_.body);
}

}  // namespace

Result<std::vector<Template>> get_templates(DbState& state) {
  return state.run<std::vector<Template>>([](SQLite::Database& connection) {
    RowQuery query(
        connection,
        "SELECT id, category, title, subject, body FROM templates ORDER BY category, title");
    std::vector<Template> templates;
    while (query.next()) {
      templates.push_back(
          {query.integer(0), query.text(1), query.text(2), query.text(3), query.text(4)});
    }
    return templates;
  });
}

Result<std::int64_t> upsert_template(DbState& state, Template template_) {
  return row_writes::upsert(state, std::move(template_),
                            "UPDATE templates SET category=?, title=?, subject=?, body=?, "
                            "updated_at=datetime('now') WHERE id=?",
                            "INSERT INTO templates (category, title, subject, body) VALUES "
                            "(?,?,?,?)",
                            bind_template_texts);
}

Result<Nothing> delete_template(DbState& state, std::int64_t id) {
  return row_writes::delete_by_id(state, "DELETE FROM templates WHERE id=?", id);
}

}  // namespace quorvel
