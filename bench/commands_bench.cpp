// Each command is measured beside the least work that could give its answer (its
// floor) on the same data in the same run; the summary prints their ratios.
#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench_data.hpp"
#include "bench_database.hpp"
#include "bridge/bridge.hpp"
#include "bridge/streamed_import.hpp"
#include "commands/commands.hpp"
#include "db/init.hpp"
#include "db/quick_check.hpp"
#include "json/json_outline.hpp"
#include "lib/startup.hpp"
#include "no_host_services.hpp"
#include "ratio_reporter.hpp"
#include "records/history_entry.hpp"
#include "records/practice_with_contacts.hpp"
#include "records/record_json.hpp"
#include "repetitions.hpp"

namespace quorvel::bench {
namespace {

// Set in main() before load_sample() runs; the benchmarks place their database files in it, and
// main() deletes it at the end.
std::filesystem::path g_folder;
std::unique_ptr<DbState> g_loaded;        // holds the sample data, for the reads
std::unique_ptr<SQLite::Database> g_raw;  // a second connection to the same file
std::unique_ptr<DbState> g_with_history;  // the same data and ten history entries per contact

// Built on the first call and kept until exit. load_sample() makes that call, so the generator's
// cost falls before the benchmarks run, and references or pointers into the sample stay valid
// throughout.
const std::vector<PracticeWithContacts>& sample() {
  static const std::vector<PracticeWithContacts> practices = sample_practices();
  return practices;
}

// The write-ahead log and shared-memory files go with the database: a log left behind would not
// belong to the new file of the same name. A file that does not exist is no error here.
void remove_database(const std::string& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file + suffix);
}

// DONE and ROW are how sqlite3_step reports success, so they pass along with OK. The message is
// read from the connection, which holds its most recent error, so call this before using the
// connection again.
void check(int code, sqlite3* connection) {
  if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) {
    throw std::runtime_error(sqlite3_errmsg(connection));
  }
}

// ---- import_contacts against a bare prepared-insert loop in one transaction that writes the
// same rows: the practices, the contacts and the history mark of each contact sent as e-mailed.

void import_contacts_command(benchmark::State& state) {
  const std::string file = (g_folder / "import.db").string();
  for (auto _ : state) {
    // Each iteration needs an empty database and its own copy of the sample, because the import is
    // handed the records by move. Both are prepared with the clock stopped, leaving the import
    // itself to be timed.
    state.PauseTiming();
    remove_database(file);
    auto target = std::make_unique<DbState>(open_initialised(file));
    auto practices = sample();
    state.ResumeTiming();
    benchmark::DoNotOptimize(checked(import_contacts(*target, std::move(practices))));
    // Closing the connection is kept out of the measurement, and has to come before the next
    // iteration deletes the file.
    state.PauseTiming();
    target.reset();
    state.ResumeTiming();
  }
  remove_database(file);
}

// SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the string must
// outlive its use by the statement. The strings bound here belong to sample(), which lasts until
// exit. The length is passed explicitly, so no terminator is searched for.
void bind_text(sqlite3_stmt* statement, int index, const std::string& text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void import_floor(benchmark::State& state) {
  const std::string file = (g_folder / "import-floor.db").string();
  for (auto _ : state) {
    state.PauseTiming();
    remove_database(file);
    auto target = std::make_unique<SQLite::Database>(open_initialised(file));
    sqlite3* connection = target->getHandle();
    state.ResumeTiming();
    check(sqlite3_exec(connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), connection);
    sqlite3_stmt* practice_insert = nullptr;
    sqlite3_stmt* contact_insert = nullptr;
    sqlite3_prepare_v2(connection,
                       "INSERT INTO practices (name, type_, veeva_id, phone, street, city, state, "
                       "zip, category, notes) VALUES (?,?,?,?,?,?,?,?,?,?)",
                       -1, &practice_insert, nullptr);
    sqlite3_prepare_v2(connection,
                       "INSERT INTO contacts (practice_id, salutation, first_name, last_name, "
                       "title, email, phone, emailed, notes) VALUES (?,?,?,?,?,?,?,?,?)",
                       -1, &contact_insert, nullptr);
    for (const PracticeWithContacts& entry : sample()) {
      const Practice& p = entry.practice;
      int index = 1;
      for (const std::string* text : {&p.name, &p.type_, &p.veeva_id, &p.phone, &p.street, &p.city,
                                      &p.state, &p.zip, &p.category, &p.notes}) {
        bind_text(practice_insert, index++, *text);
      }
      check(sqlite3_step(practice_insert), connection);
      sqlite3_reset(practice_insert);
      const sqlite3_int64 practice_id = sqlite3_last_insert_rowid(connection);
      for (const Contact& c : entry.contacts) {
        sqlite3_bind_int64(contact_insert, 1, practice_id);
        bind_text(contact_insert, 2, c.salutation);
        bind_text(contact_insert, 3, c.first_name);
        bind_text(contact_insert, 4, c.last_name);
        bind_text(contact_insert, 5, c.title);
        bind_text(contact_insert, 6, c.email);
        bind_text(contact_insert, 7, c.phone);
        sqlite3_bind_int(contact_insert, 8, c.emailed ? 1 : 0);
        bind_text(contact_insert, 9, c.notes);
        check(sqlite3_step(contact_insert), connection);
        sqlite3_reset(contact_insert);
      }
    }
    sqlite3_finalize(practice_insert);
    sqlite3_finalize(contact_insert);
    // A contact sent as e-mailed is marked so in its history, dated at the import: one
    // statement for them all, as the import does it.
    check(sqlite3_exec(connection,
                       "INSERT INTO contact_history (contact_id, kind, by_import) "
                       "SELECT id, 'marked_sent', 1 FROM contacts WHERE emailed = 1",
                       nullptr, nullptr, nullptr),
          connection);
    check(sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr), connection);
    state.PauseTiming();
    target.reset();
    state.ResumeTiming();
  }
  remove_database(file);
}

// ---- Reads of the loaded file, answers written as JSON text.

// Steps every row of `query` without reading a value; returns the row count.
std::int64_t step_all(const char* query) {
  sqlite3* connection = g_raw->getHandle();
  sqlite3_stmt* statement = nullptr;
  check(sqlite3_prepare_v2(connection, query, -1, &statement, nullptr), connection);
  std::int64_t rows = 0;
  int code = SQLITE_OK;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) ++rows;
  // Finalized before the check, so an exception does not leak the statement. The loop ends with
  // DONE after the last row, or with an error code that check() throws on.
  sqlite3_finalize(statement);
  check(code, connection);
  return rows;
}

// Times the query, the building of the records and the writing of the JSON together;
// get_contacts_records leaves out the writing, so the difference between the two is its cost.
void get_contacts_as_json(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(to_json_text(checked(get_contacts(*g_loaded))).size());
  }
}

// The floors work out each contact's last e-mail as the answers carry it.
void get_contacts_floor(benchmark::State& state) {
  static const std::string query =
      "SELECT c.id, c.practice_id, p.name, p.category, p.city, p.state, c.salutation, "
      "c.first_name, c.last_name, c.title, c.email, c.phone, c.emailed, c.notes, " +
      last_emailed_sql("c") +
      " FROM contacts c JOIN practices p ON p.id = c.practice_id "
      "ORDER BY p.name, c.last_name, c.first_name, c.id";
  for (auto _ : state) {
    benchmark::DoNotOptimize(step_all(query.c_str()));
  }
}

void get_practices_with_contacts_as_json(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(to_json_text(checked(get_practices_with_contacts(*g_loaded))).size());
  }
}

// Every practice and every contact, each in an order the tree can use, in two queries.
void get_practices_with_contacts_floor(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(step_all(
        "SELECT id, name, type_, veeva_id, phone, street, city, state, zip, category, notes "
        "FROM practices ORDER BY name, id"));
    static const std::string contacts =
        "SELECT id, practice_id, salutation, first_name, last_name, title, email, phone, "
        "emailed, notes, " +
        last_emailed_sql("contacts") + " FROM contacts ORDER BY practice_id, last_name, first_name";
    benchmark::DoNotOptimize(step_all(contacts.c_str()));
  }
}

// ---- Whole calls through the bridge, as both hosts make them: from the request's JSON text to
// the answer's JSON text.

// The body the import dialog sends for the sample: every practice with its contacts.
const std::string& import_request() {
  // The text is kept for the whole run, so the benchmarks that share it do not pay for writing it
  // in each iteration.
  static const std::string request = "{\"practices\":" + to_json_text(sample()) + "}";
  return request;
}

// Returns the length of the answer's text. The callback writes to a local variable, so this works
// only for calls answered before `call` returns. An error answer throws from inside the callback.
std::size_t call_through(Bridge& bridge, std::string_view name, std::string_view args) {
  std::size_t answer_size = 0;
  bridge.call(name, args, [&](const CallResult& answer) { answer_size = checked(answer).size(); });
  return answer_size;
}

void import_contacts_through_bridge(benchmark::State& state) {
  const std::string file = (g_folder / "bridge-import.db").string();
  NoHostServices services;
  Bridge bridge(services);
  for (auto _ : state) {
    state.PauseTiming();
    remove_database(file);
    auto target = std::make_unique<DbState>(open_initialised(file));
    // The bridge is built once and given a new database each round. It holds a plain pointer, so
    // it is set back to null below before the target is destroyed.
    bridge.set_state(target.get());
    state.ResumeTiming();
    benchmark::DoNotOptimize(call_through(bridge, "import_contacts", import_request()));
    state.PauseTiming();
    bridge.set_state(nullptr);
    target.reset();
    state.ResumeTiming();
  }
  remove_database(file);
}

void get_contacts_through_bridge(benchmark::State& state) {
  NoHostServices services;
  Bridge bridge(services);
  bridge.set_state(g_loaded.get());
  for (auto _ : state) {
    benchmark::DoNotOptimize(call_through(bridge, "get_contacts", "{}"));
  }
}

// The parts of a call, to see where its time goes: reading the import's request text as JSON,
// its outline and each practice on its own, and that with the records made from it; listing
// the contacts without writing them.

void import_request_parse(benchmark::State& state) {
  for (auto _ : state) {
    std::optional<JsonOutline> outline = JsonOutline::parse(import_request());
    if (!outline || !outline->each_element(
                        0, [](const JsonValue& element) { benchmark::DoNotOptimize(element); })) {
      throw std::runtime_error("the request is no JSON");
    }
  }
}

void import_request_read(benchmark::State& state) {
  std::size_t contacts = 0;
  for (auto _ : state) {
    checked(read_streamed_practices(
        "import_contacts", import_request(),
        [&](PracticeWithContacts& entry) { contacts += entry.contacts.size(); }));
  }
  benchmark::DoNotOptimize(contacts);
}

void get_contacts_records(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(checked(get_contacts(*g_loaded)).size());
  }
}

// ---- The same reads with a long history: each contact's last e-mail is looked up in it.

void get_contacts_with_history(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(to_json_text(checked(get_contacts(*g_with_history))).size());
  }
}

void get_practices_with_contacts_with_history(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        to_json_text(checked(get_practices_with_contacts(*g_with_history))).size());
  }
}

void get_stats_command(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(to_json_text(checked(get_stats(*g_loaded))));
}

// ---- Opening the loaded file at start: the quick check that a file found there gets before
// anything is written to it, held against the contacts list the page loads right after.

void quick_check_at_start(benchmark::State& state) {
  const std::string file = (g_folder / "loaded.db").string();
  for (auto _ : state) {
    // A new connection each iteration, so SQLite's page cache starts empty as it does at start-up.
    // Without OPEN_CREATE a missing file is an error instead of an empty database that would pass.
    // Opening and closing are part of the time.
    SQLite::Database connection(file, SQLite::OPEN_READWRITE | SQLite::OPEN_NOMUTEX);
    connection.exec(kPageCachePragma);
    if (!db::passes_quick_check(connection)) throw std::runtime_error("the loaded file is damaged");
  }
}

// Times the whole opening routine, not just the check. It is reported but has no entry in main()'s
// ratio list, so it cannot fail the run.
void open_database_at_start(benchmark::State& state) {
  const std::filesystem::path file = g_folder / "loaded.db";
  for (auto _ : state) benchmark::DoNotOptimize(checked(open_database_file(file)).get());
}

// Ten entries for every contact, 500,000 in all, spread over the past months: e-mails with a
// template and subject, sent and unsent marks, notes.
void add_history(const std::string& file) {
  SQLite::Database connection(file, SQLite::OPEN_READWRITE);
  // The import has already marked the contacts it was sent as e-mailed.
  const auto before = connection.execAndGet("SELECT COUNT(*) FROM contact_history").getInt64();
  connection.exec(
      "WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < 9) "
      "INSERT INTO contact_history (contact_id, at, kind, template_category, template_title, "
      "subject, note) "
      "SELECT c.id, strftime('%Y-%m-%dT%H:%M:%SZ', 'now', '-' || (n.k * 9 + c.id % 7) || "
      "' days'), CASE n.k % 4 WHEN 0 THEN 'emailed' WHEN 1 THEN 'marked_sent' "
      "WHEN 2 THEN 'marked_unsent' ELSE 'note' END, "
      "CASE n.k % 4 WHEN 0 THEN 'Pediatrician' ELSE '' END, "
      "CASE n.k % 4 WHEN 0 THEN 'MD' ELSE '' END, "
      "CASE n.k % 4 WHEN 0 THEN 'Pediatric Nutrition Update - Sample Practice' ELSE '' END, "
      "CASE n.k % 4 WHEN 3 THEN 'Left samples with the front desk' ELSE '' END "
      "FROM contacts c, n ORDER BY c.id, n.k");
  const auto entries = connection.execAndGet("SELECT COUNT(*) FROM contact_history").getInt64();
  if (entries - before != kPracticeCount * kContactsPerPractice * 10) {
    throw std::runtime_error("short history");
  }
}

void load_sample(const std::string& file, const std::string& file_with_history) {
  // The order matters: this creates and fills the file, and the read-only connection below can
  // only open one that exists.
  g_loaded = loaded_state(file);
  g_raw = std::make_unique<SQLite::Database>(file, SQLite::OPEN_READONLY);
  // The floor reads through a cache as large as the commands' own.
  g_raw->exec(kPageCachePragma);
  // Closed straight away, so the history is added while no other connection is open on the file.
  // The lasting connection opens afterwards and begins with the history in place.
  loaded_state(file_with_history).reset();
  add_history(file_with_history);
  g_with_history = std::make_unique<DbState>(open_initialised(file_with_history));
}

void register_all() {
  const auto options = [](benchmark::internal::Benchmark* b) { repeat_for_fastest(b, 7); };
  options(benchmark::RegisterBenchmark("import_contacts_command", import_contacts_command));
  options(benchmark::RegisterBenchmark("import_floor", import_floor));
  options(benchmark::RegisterBenchmark("get_contacts_as_json", get_contacts_as_json));
  options(benchmark::RegisterBenchmark("get_contacts_floor", get_contacts_floor));
  options(benchmark::RegisterBenchmark("get_practices_with_contacts_as_json",
                                       get_practices_with_contacts_as_json));
  options(benchmark::RegisterBenchmark("get_practices_with_contacts_floor",
                                       get_practices_with_contacts_floor));
  options(benchmark::RegisterBenchmark("import_contacts_through_bridge",
                                       import_contacts_through_bridge));
  options(benchmark::RegisterBenchmark("import_request_parse", import_request_parse));
  options(benchmark::RegisterBenchmark("import_request_read", import_request_read));
  options(benchmark::RegisterBenchmark("get_contacts_through_bridge", get_contacts_through_bridge));
  options(benchmark::RegisterBenchmark("get_contacts_records", get_contacts_records));
  options(benchmark::RegisterBenchmark("get_stats_command", get_stats_command));
  options(benchmark::RegisterBenchmark("quick_check_at_start", quick_check_at_start));
  options(benchmark::RegisterBenchmark("open_database_at_start", open_database_at_start));
  options(benchmark::RegisterBenchmark("get_contacts_with_history", get_contacts_with_history));
  options(benchmark::RegisterBenchmark("get_practices_with_contacts_with_history",
                                       get_practices_with_contacts_with_history));
}

}  // namespace
}  // namespace quorvel::bench

int main(int argc, char** argv) {
  using namespace quorvel::bench;
  return run_in_scratch_folder(
      argc, argv,
      [](const std::filesystem::path& folder) {
        g_folder = folder;
        load_sample((folder / "loaded.db").string(), (folder / "history.db").string());
        register_all();
      },
      [] {
        g_raw.reset();
        g_loaded.reset();
        g_with_history.reset();
      },
      {
          {"import_contacts / bare insert loop", "import_contacts_command", "import_floor", 1.5},
          {"get_contacts + JSON / bare query", "get_contacts_as_json", "get_contacts_floor", 3.0},
          {"import_contacts through the bridge from JSON text / bare insert loop",
           "import_contacts_through_bridge", "import_floor", 2.0},
          {"get_contacts through the bridge to JSON text / bare query",
           "get_contacts_through_bridge", "get_contacts_floor", 2.0},
          {"get_practices_with_contacts + JSON / bare queries",
           "get_practices_with_contacts_as_json", "get_practices_with_contacts_floor", 3.0},
          {"get_stats + JSON / get_contacts + JSON", "get_stats_command", "get_contacts_as_json",
           0.1},
          {"quick check at start / get_contacts + JSON", "quick_check_at_start",
           "get_contacts_as_json", 0.5},
          {"get_contacts + JSON, 500,000 history entries / without history",
           "get_contacts_with_history", "get_contacts_as_json", 1.5},
          {"get_practices_with_contacts + JSON, 500,000 history entries / without history",
           "get_practices_with_contacts_with_history", "get_practices_with_contacts_as_json", 1.5},
      });
}
