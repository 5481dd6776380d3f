// The field log's weight on the lists, and its own reads: the practice and contact lists with
// 200,000 activities beside the same lists without; a practice's timeline of 1,000 entries
// beside a bare query of its rows; the call plan and the Today list beside the practice list.
#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_data.hpp"
#include "bench_database.hpp"
#include "commands/commands.hpp"
#include "commands/field_commands.hpp"
#include "db/init.hpp"
#include "ratio_reporter.hpp"
#include "records/record_json.hpp"
#include "repetitions.hpp"

namespace quorvel::bench {
namespace {

constexpr int kActivitiesPerPractice = 40;  // 200,000 in all
constexpr int kTimelineEntries = 1000;
constexpr const char* kToday = "2027-01-10";
constexpr const char* kFollowUpBefore = "2026-12-11T00:00:00Z";

std::unique_ptr<DbState> g_plain;         // the sample, no field log
std::unique_ptr<DbState> g_logged;        // the same and 200,000 activities
std::unique_ptr<SQLite::Database> g_raw;  // a second connection to the logged file
std::int64_t g_busy_practice = 0;         // the practice with the 1,000-entry timeline

// Forty visits and calls at every practice over the past year, each with one of its contacts,
// a next step for every tenth, intervals from the categories; and one practice whose timeline
// holds 1,000 entries: 600 activities and 400 of its contacts' history entries.
void add_field_log(const std::string& file) {
  SQLite::Database connection(file, SQLite::OPEN_READWRITE);
  connection.exec("PRAGMA foreign_keys=ON;");
  connection.exec("BEGIN");
  connection.exec(
      "WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < " +
      std::to_string(kActivitiesPerPractice - 1) +
      ") INSERT INTO activities (practice_id, kind, at, outcome, note) SELECT p.id, "
      "CASE n.k % 3 WHEN 0 THEN 'call' ELSE 'visit' END, "
      "strftime('%Y-%m-%dT%H:%M', '2027-01-10', '-' || (n.k * 9 + p.id % 7) || ' days', "
      "'+9 hours'), CASE n.k % 3 WHEN 0 THEN 'Reached' WHEN 1 THEN 'Seen' ELSE 'Left material' "
      "END, 'Talked about the new leaflet and left samples' FROM practices p, n "
      "ORDER BY p.id, n.k");
  connection.exec(
      "INSERT INTO activity_contacts (activity_id, contact_id) SELECT a.id, (SELECT MIN(c.id) "
      "FROM contacts c WHERE c.practice_id = a.practice_id) FROM activities a");
  connection.exec(
      "INSERT INTO next_steps (practice_id, activity_id, due, text, state) SELECT practice_id, "
      "id, date(substr(at, 1, 10), '+14 days'), 'Bring the new leaflet', 'replaced' FROM "
      "activities WHERE id % 10 = 0");
  connection.exec(
      "INSERT INTO category_plans (category, interval_weeks) SELECT DISTINCT category, 4 FROM "
      "practices");
  const std::int64_t busy = connection.execAndGet("SELECT MIN(id) FROM practices").getInt64();
  const std::string practice = std::to_string(busy);
  connection.exec(
      "WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < 559) "
      "INSERT INTO activities (practice_id, kind, at, outcome, note) SELECT " +
      practice +
      ", 'visit', strftime('%Y-%m-%dT%H:%M', '2026-01-01', '+' || (n.k * 13) || ' hours'), "
      "'Seen', 'Another visit' FROM n");
  connection.exec(
      "WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k < 399) "
      "INSERT INTO contact_history (contact_id, at, kind, note) SELECT (SELECT MIN(id) FROM "
      "contacts WHERE practice_id = " +
      practice +
      "), strftime('%Y-%m-%dT%H:%M:%SZ', '2026-01-01', '+' || (n.k * 17) || ' hours'), 'note', "
      "'A note' FROM n");
  connection.exec("COMMIT");
  g_busy_practice = busy;
  const auto activities = connection.execAndGet("SELECT COUNT(*) FROM activities").getInt64();
  if (activities != kPracticeCount * kActivitiesPerPractice + 560) {
    throw std::runtime_error("short field log");
  }
}

void get_practices_plain(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(to_json_text(checked(get_practices(*g_plain))).size());
  }
}

void get_practices_logged(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(to_json_text(checked(get_practices(*g_logged))).size());
  }
}

void get_contacts_plain(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(to_json_text(checked(get_contacts(*g_plain))).size());
  }
}

void get_contacts_logged(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(to_json_text(checked(get_contacts(*g_logged))).size());
  }
}

void timeline_1000(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        to_json_text(checked(get_practice_timeline(*g_logged, g_busy_practice))).size());
  }
}

// The timeline's rows read bare, newest first: the practice's activities and its contacts'
// history entries.
void timeline_floor(benchmark::State& state) {
  const std::string practice = std::to_string(g_busy_practice);
  const std::string sql =
      "SELECT id, kind, at, outcome, note FROM activities WHERE practice_id = " + practice +
      " UNION ALL SELECT h.id, h.kind, h.at, h.subject, h.note FROM contact_history h JOIN "
      "contacts c ON c.id = h.contact_id WHERE c.practice_id = " +
      practice + " ORDER BY 3 DESC";
  for (auto _ : state) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(g_raw->getHandle(), sql.c_str(), -1, &statement, nullptr);
    std::size_t bytes = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      for (int column = 0; column < 5; ++column) {
        bytes += static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
      }
    }
    sqlite3_finalize(statement);
    benchmark::DoNotOptimize(bytes);
  }
}

void call_plan_logged(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(to_json_text(checked(get_call_plan(*g_logged, kToday))).size());
  }
}

void today_logged(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        to_json_text(checked(get_today(*g_logged, kToday, kFollowUpBefore))).size());
  }
}

void register_all() {
  const auto options = [](benchmark::internal::Benchmark* b) { repeat_for_fastest(b, 7); };
  options(benchmark::RegisterBenchmark("get_practices_plain", get_practices_plain));
  options(benchmark::RegisterBenchmark("get_practices_logged", get_practices_logged));
  options(benchmark::RegisterBenchmark("get_contacts_plain", get_contacts_plain));
  options(benchmark::RegisterBenchmark("get_contacts_logged", get_contacts_logged));
  options(benchmark::RegisterBenchmark("timeline_1000", timeline_1000));
  options(benchmark::RegisterBenchmark("timeline_floor", timeline_floor));
  options(benchmark::RegisterBenchmark("call_plan_logged", call_plan_logged));
  options(benchmark::RegisterBenchmark("today_logged", today_logged));
}

}  // namespace
}  // namespace quorvel::bench

int main(int argc, char** argv) {
  using namespace quorvel::bench;
  return run_in_scratch_folder(
      argc, argv,
      [](const std::filesystem::path& folder) {
        g_plain = loaded_state((folder / "plain.db").string());
        const std::string logged = (folder / "logged.db").string();
        loaded_state(logged).reset();
        add_field_log(logged);
        g_logged = std::make_unique<quorvel::DbState>(open_initialised(logged));
        g_raw = std::make_unique<SQLite::Database>(logged, SQLite::OPEN_READONLY);
        g_raw->exec(quorvel::kPageCachePragma);
        register_all();
      },
      [] {
        g_raw.reset();
        g_logged.reset();
        g_plain.reset();
      },
      {
          {"get_practices + JSON, 200,000 activities / without", "get_practices_logged",
           "get_practices_plain", 1.3},
          {"get_contacts + JSON, 200,000 activities / without", "get_contacts_logged",
           "get_contacts_plain", 1.3},
          // The sort on the local clock and the contacts and next step of each activity are the
          // work beyond the bare rows; about 1 ms in all, against the panel's 100 ms.
          {"get_practice_timeline + JSON, 1,000 entries / bare query of its rows", "timeline_1000",
           "timeline_floor", 4.0},
          {"get_call_plan + JSON, 200,000 activities / get_contacts + JSON", "call_plan_logged",
           "get_contacts_logged", 0.5},
          {"get_today + JSON, 200,000 activities / get_contacts + JSON", "today_logged",
           "get_contacts_logged", 0.5},
      });
}
