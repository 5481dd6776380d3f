// The bulk changes and their undo on 10,000 of 50,000 contacts (and 1,000 of 5,000
// practices), each held against the one statement that changes the same rows in a copy of the
// same file, measured in the same run.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_data.hpp"
#include "commands/commands.hpp"
#include "db/init.hpp"
#include "ratio_reporter.hpp"
#include "repetitions.hpp"

namespace quorvel::bench {
namespace {

std::filesystem::path g_folder;
std::unique_ptr<DbState> g_commands;        // the commands' file
std::unique_ptr<SQLite::Database> g_floor;  // a file of the same records, for the floors
std::vector<std::int64_t> g_contacts;       // every fifth contact: 10,000
std::vector<std::int64_t> g_practices;      // every fifth practice: 1,000, with 10,000 contacts
std::string g_contact_list;                 // the same as JSON arrays, for json_each
std::string g_practice_list;

SQLite::Database open_initialised(const std::string& file) {
  SQLite::Database connection(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  if (Result<Nothing> initialised = init(connection); !initialised) {
    throw std::runtime_error("init: " + initialised.error().message);
  }
  return connection;
}

template <typename T>
T checked(Result<T> result) {
  if (!result) {
    throw std::runtime_error("command failed: " + result.error().message);
  }
  return *std::move(result);
}

// The sample with a note for every contact, so that a delete has history to keep.
void load(const std::string& file) {
  DbState state(open_initialised(file));
  checked(import_contacts(state, sample_practices()));
  SQLite::Database(file, SQLite::OPEN_READWRITE)
      .exec(
          "INSERT INTO contact_history (contact_id, kind, note) SELECT id, 'note', "
          "'Left samples' FROM contacts");
}

std::vector<std::int64_t> every_fifth(SQLite::Database& connection, const char* table) {
  SQLite::Statement query(connection,
                          std::string("SELECT id FROM ") + table + " WHERE id % 5 = 0 ORDER BY id");
  std::vector<std::int64_t> ids;
  while (query.executeStep()) ids.push_back(query.getColumn(0).getInt64());
  return ids;
}

std::string json_list(const std::vector<std::int64_t>& ids) {
  std::string list = "[";
  for (const std::int64_t id : ids) list += (list.size() > 1 ? "," : "") + std::to_string(id);
  return list + "]";
}

// One statement with the identifiers bound, committed as the commands commit.
void floor_statement(const std::string& sql, const std::string& ids) {
  SQLite::Transaction transaction(*g_floor);
  SQLite::Statement statement(*g_floor, sql);
  statement.bind(1, ids);
  statement.exec();
  transaction.commit();
}

// The rows the floors change, as they were, put back between their runs (not timed).
void save_floor_rows() {
  SQLite::Statement practices(*g_floor,
                              "CREATE TEMP TABLE saved_practices AS SELECT * FROM practices "
                              "WHERE id IN (SELECT value FROM json_each(?))");
  practices.bind(1, g_practice_list);
  practices.exec();
  SQLite::Statement contacts(*g_floor,
                             "CREATE TEMP TABLE saved_contacts AS SELECT * FROM contacts WHERE id "
                             "IN (SELECT value FROM json_each(?)) OR practice_id IN (SELECT id "
                             "FROM saved_practices)");
  contacts.bind(1, g_contact_list);
  contacts.exec();
  g_floor->exec(
      "CREATE TEMP TABLE saved_history AS SELECT * FROM contact_history WHERE contact_id IN "
      "(SELECT id FROM saved_contacts);");
}

void reset_floor_rows() {
  g_floor->exec(
      "BEGIN; INSERT OR REPLACE INTO practices SELECT * FROM saved_practices; "
      "INSERT OR REPLACE INTO contacts SELECT * FROM saved_contacts; "
      "INSERT OR REPLACE INTO contact_history SELECT * FROM saved_history; COMMIT;");
}

constexpr const char* kIn = " IN (SELECT value FROM json_each(?))";

void mark_floor(benchmark::State& state) {
  for (auto _ : state) {
    floor_statement(std::string("UPDATE contacts SET emailed = 1, updated_at = datetime('now') "
                                "WHERE id") +
                        kIn,
                    g_contact_list);
    state.PauseTiming();
    reset_floor_rows();
    state.ResumeTiming();
  }
}

// Every changed contact's mark needs its history entry: the floor with that insert beside the
// update, the two bare statements in one transaction.
void mark_with_history_floor(benchmark::State& state) {
  for (auto _ : state) {
    SQLite::Transaction transaction(*g_floor);
    SQLite::Statement update(*g_floor, std::string("UPDATE contacts SET emailed = 1, updated_at = "
                                                   "datetime('now') WHERE id") +
                                           kIn);
    update.bind(1, g_contact_list);
    update.exec();
    SQLite::Statement record(*g_floor, std::string("INSERT INTO contact_history (contact_id, "
                                                   "kind) SELECT value, 'marked_sent' FROM "
                                                   "json_each(?)"));
    record.bind(1, g_contact_list);
    record.exec();
    transaction.commit();
    state.PauseTiming();
    g_floor->exec("DELETE FROM contact_history WHERE kind = 'marked_sent'");
    reset_floor_rows();
    state.ResumeTiming();
  }
}

void category_floor(benchmark::State& state) {
  for (auto _ : state) {
    floor_statement(std::string("UPDATE practices SET category = 'Moved', updated_at = "
                                "datetime('now') WHERE id") +
                        kIn,
                    g_practice_list);
    state.PauseTiming();
    reset_floor_rows();
    state.ResumeTiming();
  }
}

void delete_contacts_floor(benchmark::State& state) {
  for (auto _ : state) {
    floor_statement(std::string("DELETE FROM contacts WHERE id") + kIn, g_contact_list);
    state.PauseTiming();
    reset_floor_rows();
    state.ResumeTiming();
  }
}

void delete_practices_floor(benchmark::State& state) {
  for (auto _ : state) {
    floor_statement(std::string("DELETE FROM practices WHERE id") + kIn, g_practice_list);
    state.PauseTiming();
    reset_floor_rows();
    state.ResumeTiming();
  }
}

using Change = Result<ChangeDone> (*)();

Result<ChangeDone> mark_sent() { return mark_contacts_emailed(*g_commands, g_contacts, true); }
Result<ChangeDone> move_category() {
  return set_practices_category(*g_commands, g_practices, "Moved");
}
Result<ChangeDone> delete_many_contacts() { return delete_contacts(*g_commands, g_contacts); }
Result<ChangeDone> delete_many_practices() { return delete_practices(*g_commands, g_practices); }

// The change timed, its undo between the runs (not timed).
void change_timed(benchmark::State& state, Change change) {
  for (auto _ : state) {
    const ChangeDone done = checked(change());
    state.PauseTiming();
    checked(undo_change(*g_commands, done.undo));
    state.ResumeTiming();
  }
}

// The undo timed, the change before it (not timed).
void undo_timed(benchmark::State& state, Change change) {
  for (auto _ : state) {
    state.PauseTiming();
    const ChangeDone done = checked(change());
    state.ResumeTiming();
    checked(undo_change(*g_commands, done.undo));
  }
}

void register_all() {
  const auto options = [](benchmark::internal::Benchmark* b) { repeat_for_fastest(b, 7); };
  options(benchmark::RegisterBenchmark("mark_floor", mark_floor));
  options(benchmark::RegisterBenchmark("mark_with_history_floor", mark_with_history_floor));
  options(benchmark::RegisterBenchmark("mark_command", change_timed, mark_sent));
  options(benchmark::RegisterBenchmark("mark_undo", undo_timed, mark_sent));
  options(benchmark::RegisterBenchmark("category_floor", category_floor));
  options(benchmark::RegisterBenchmark("category_command", change_timed, move_category));
  options(benchmark::RegisterBenchmark("delete_contacts_floor", delete_contacts_floor));
  options(
      benchmark::RegisterBenchmark("delete_contacts_command", change_timed, delete_many_contacts));
  options(benchmark::RegisterBenchmark("delete_contacts_undo", undo_timed, delete_many_contacts));
  options(benchmark::RegisterBenchmark("delete_practices_floor", delete_practices_floor));
  options(benchmark::RegisterBenchmark("delete_practices_command", change_timed,
                                       delete_many_practices));
  options(benchmark::RegisterBenchmark("delete_practices_undo", undo_timed, delete_many_practices));
}

}  // namespace
}  // namespace quorvel::bench

int main(int argc, char** argv) {
  using namespace quorvel::bench;
  if (!initialize_interleaved(argc, argv)) return 1;
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  g_folder = pattern;
  int status = 0;
  try {
    const std::string commands_file = (g_folder / "commands.db").string();
    const std::string floor_file = (g_folder / "floor.db").string();
    load(commands_file);
    std::filesystem::copy_file(commands_file, floor_file);
    g_commands = std::make_unique<quorvel::DbState>(open_initialised(commands_file));
    g_floor = std::make_unique<SQLite::Database>(open_initialised(floor_file));
    g_contacts = every_fifth(*g_floor, "contacts");
    g_practices = every_fifth(*g_floor, "practices");
    g_contact_list = json_list(g_contacts);
    g_practice_list = json_list(g_practices);
    save_floor_rows();
    register_all();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool met = reporter.print_ratios({
        {"mark 10,000 contacts sent / one UPDATE", "mark_command", "mark_floor", 3.0},
        {"mark 10,000 contacts sent / one UPDATE and the history's INSERT", "mark_command",
         "mark_with_history_floor", 2.0},
        {"undo of that mark / one UPDATE", "mark_undo", "mark_floor", 2.0},
        {"category of 1,000 practices / one UPDATE", "category_command", "category_floor", 2.0},
        {"delete 10,000 contacts / one DELETE", "delete_contacts_command", "delete_contacts_floor",
         2.0},
        {"undo of that delete / one DELETE", "delete_contacts_undo", "delete_contacts_floor", 2.0},
        {"delete 1,000 practices with 10,000 contacts / one DELETE", "delete_practices_command",
         "delete_practices_floor", 2.0},
        {"undo of that delete / one DELETE", "delete_practices_undo", "delete_practices_floor",
         2.0},
    });
    status = met ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "benchmark set-up failed: %s\n", error.what());
    status = 1;
  }
  g_commands.reset();
  g_floor.reset();
  std::filesystem::remove_all(g_folder);
  benchmark::Shutdown();
  return status;
}
