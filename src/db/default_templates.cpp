/*
 * Fills an empty templates table with a fixed set of starter e-mails. seed_default_templates
 * counts the rows first, then binds the compiled-in array to one INSERT, so the table gets all the
 * entries or none. The array's size, the placeholder groups in the statement and the binding loop
 * depend on each other and must change together.
 */
#include "db/default_templates.hpp"

#include <SQLiteCpp/Statement.h>

#include <array>

namespace quorvel::db {
namespace {

// Members stand in the order of the INSERT's columns.
struct DefaultTemplate {
  const char* category;
  const char* title;
  const char* subject;
  const char* body;
};

// The double-brace fields and the bracketed lines are stored exactly as written; nothing here
// fills them in.
constexpr std::array<DefaultTemplate, 6> kDefaultTemplates{{
    {"Pediatrician", "MD", "Pediatric Nutrition Update - {{practice_name}}",
     "Hi Dr. {{last_name}},\n"
     "\n"
     "I hope you're well. I wanted to reach out with a quick update on our pediatric "
     "nutrition line for your patients at {{practice_name}}.\n"
     "\n"
     "[Your message here]\n"
     "\n"
     "Best,\n"
     "[Your Name]\n"
     "[Your Title] | [Your Company]\n"
     "[Your Phone]"},
    {"Pediatrician", "DO", "Pediatric Nutrition Update - {{practice_name}}",
     "Hi Dr. {{last_name}},\n"
     "\n"
     "I hope you're doing well. I wanted to reach out regarding our latest updates for "
     "{{practice_name}}.\n"
     "\n"
     "[Your message here]\n"
     "\n"
     "Best regards,\n"
     "[Your Name]\n"
     "[Your Company]"},
    {"Pediatrician", "NP", "Quick Update for {{practice_name}}",
     "Hi {{name}},\n"
     "\n"
     "Just a quick note to share some updates on our pediatric nutrition products for "
     "{{practice_name}}.\n"
     "\n"
     "[Your message here]\n"
     "\n"
     "Best,\n"
     "[Your Name]\n"
     "[Your Company]"},
    {"Pediatrician", "OM", "Sample Restock & Update - {{practice_name}}",
     "Hi {{name}},\n"
     "\n"
     "I wanted to touch base regarding sample availability and product updates for "
     "{{practice_name}}.\n"
     "\n"
     "[Your message here]\n"
     "\n"
     "Let me know a good time to stop by!\n"
     "\n"
     "Best,\n"
     "[Your Name]\n"
     "[Your Company]"},
    {"Pediatrician", "RN", "Sample Update for {{practice_name}}",
     "Hi {{name}},\n"
     "\n"
     "Just checking in to share a quick update on sample availability for "
     "{{practice_name}}.\n"
     "\n"
     "[Your message here]\n"
     "\n"
     "Thanks,\n"
     "[Your Name]"},
    {"Pediatrician", "care coord.", "Product Update - {{practice_name}}",
     "Hi {{name}},\n"
     "\n"
     "I hope all is well. I wanted to share a quick update on our products for "
     "{{practice_name}}.\n"
     "\n"
     "[Your message here]\n"
     "\n"
     "Best,\n"
     "[Your Name]\n"
     "[Your Company]"},
}};

}  // namespace

void seed_default_templates(SQLite::Database& connection) {
  // A single row of any origin is enough to stop the seeding, so a second call adds nothing.
  if (connection.execAndGet("SELECT COUNT(*) FROM templates").getInt64() != 0) {
    return;
  }
  // Six groups of four make 24 parameters. One more entry would bind past the last of them, which
  // throws; one fewer would leave NULLs that the NOT NULL columns refuse.
  SQLite::Statement insert(connection,
                           "INSERT INTO templates (category, title, subject, body) VALUES "
                           "(?,?,?,?),(?,?,?,?),(?,?,?,?),(?,?,?,?),(?,?,?,?),(?,?,?,?)");
  // SQLite numbers parameters from 1: the first entry takes 1 to 4, the second 5 to 8, the last 21
  // to 24.
  int parameter = 1;
  for (const DefaultTemplate& entry : kDefaultTemplates) {
    // Binding without a copy needs text that outlives the statement; these are string literals.
    insert.bindNoCopy(parameter++, entry.category);
    insert.bindNoCopy(parameter++, entry.title);
    insert.bindNoCopy(parameter++, entry.subject);
    insert.bindNoCopy(parameter++, entry.body);
  }
  insert.exec();
}

}  // namespace quorvel::db
