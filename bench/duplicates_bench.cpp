// The duplicate finder on 5,000 practices with 50,000 contacts, held against reading the same
// lists (the least it has to do); and its grouping of the records read against the same on a
// tenth of them: work that grows as n log n takes at most about 12.7 times as long on ten
// times the records, one that compares pairs a hundred times as long.
#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_data.hpp"
#include "commands/commands.hpp"
#include "db/init.hpp"
#include "duplicates/duplicate_groups.hpp"
#include "ratio_reporter.hpp"
#include "records/record_json.hpp"
#include "repetitions.hpp"

namespace quorvel::bench {
namespace {

std::unique_ptr<DbState> g_full;   // every practice of the sample
std::unique_ptr<DbState> g_tenth;  // a tenth of them

// The sample with a copy of every twentieth practice stored under its name with a legal
// form, and an address shared by a contact of the next practice, as lists merged from two
// sources hold them.
std::vector<PracticeWithContacts> with_duplicates(std::size_t count) {
  std::vector<PracticeWithContacts> practices = sample_practices();
  practices.resize(count);
  for (std::size_t at = 20; at < practices.size(); at += 20) {
    practices[at].practice.name = practices[at - 1].practice.name + ", P.C.";
    practices[at].practice.city = practices[at - 1].practice.city;
    practices[at].contacts[0].email = practices[at - 1].contacts[0].email;
  }
  return practices;
}

std::unique_ptr<DbState> loaded(const std::string& file, std::size_t count) {
  SQLite::Database connection(
      file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX);
  if (Result<Nothing> initialised = init(connection); !initialised) {
    throw std::runtime_error("init: " + initialised.error().message);
  }
  auto state = std::make_unique<DbState>(std::move(connection));
  if (!import_contacts(*state, with_duplicates(count))) {
    throw std::runtime_error("import failed");
  }
  const Result<Duplicates> found = find_duplicates(*state);
  if (!found || found->practices.size() < count / 20 - 1) {
    throw std::runtime_error("the sample's duplicates were not found");
  }
  return state;
}

void find_duplicates_on(benchmark::State& state, DbState& database) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(to_json_text(*find_duplicates(database)).size());
  }
}

void find_duplicates_full(benchmark::State& state) { find_duplicates_on(state, *g_full); }
void find_duplicates_tenth(benchmark::State& state) { find_duplicates_on(state, *g_tenth); }

// The grouping alone, of the records as read.
void group_records_of(benchmark::State& state, DbState& database) {
  const std::vector<Practice> practices = *get_practices(database);
  const std::vector<Contact> contacts = *get_contacts(database);
  for (auto _ : state) {
    const std::vector<duplicates::Group> groups = duplicates::practice_groups(practices);
    duplicates::PracticeStandIns stand_ins;
    for (const duplicates::Group& group : groups) {
      for (const std::size_t member : group.members) {
        stand_ins[*practices[member].id] = *practices[group.members.front()].id;
      }
    }
    benchmark::DoNotOptimize(duplicates::contact_groups(contacts, stand_ins).size());
  }
}

void grouping_full(benchmark::State& state) { group_records_of(state, *g_full); }
void grouping_tenth(benchmark::State& state) { group_records_of(state, *g_tenth); }

// The lists the finder reads, as the pages read them.
void read_lists(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(get_practices(*g_full)->size());
    benchmark::DoNotOptimize(get_contacts(*g_full)->size());
  }
}

void register_all() {
  const auto options = [](benchmark::internal::Benchmark* b) { repeat_for_fastest(b, 7); };
  options(benchmark::RegisterBenchmark("find_duplicates_full", find_duplicates_full));
  options(benchmark::RegisterBenchmark("find_duplicates_tenth", find_duplicates_tenth));
  options(benchmark::RegisterBenchmark("read_lists", read_lists));
  options(benchmark::RegisterBenchmark("grouping_full", grouping_full));
  options(benchmark::RegisterBenchmark("grouping_tenth", grouping_tenth));
}

}  // namespace
}  // namespace quorvel::bench

int main(int argc, char** argv) {
  using namespace quorvel::bench;
  return run_in_scratch_folder(
      argc, argv,
      [](const std::filesystem::path& folder) {
        g_full = loaded((folder / "full.db").string(), kPracticeCount);
        g_tenth = loaded((folder / "tenth.db").string(), kPracticeCount / 10);
        register_all();
      },
      [] {
        g_full.reset();
        g_tenth.reset();
      },
      {
          {"find_duplicates + JSON, 5,000 practices and 50,000 contacts / reading both lists",
           "find_duplicates_full", "read_lists", 3.0},
          {"grouping, 50,000 contacts / 5,000 contacts (n log n: 12.7, pairs: 100)",
           "grouping_full", "grouping_tenth", 12.7},
          {"find_duplicates + JSON, 50,000 contacts / 5,000 contacts (n log n: 12.7)",
           "find_duplicates_full", "find_duplicates_tenth", 12.7},
      });
}
