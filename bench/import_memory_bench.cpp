// Peak memory of import_contacts through the bridge with 1,000,000 contacts (100,000
// practices), over the process's size just before the call, held against the size of the
// request's JSON text: at most twice. Exits with status 1 when that is missed.

#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench_data.hpp"
#include "bench_database.hpp"
#include "bridge/bridge.hpp"
#include "lib/startup.hpp"
#include "no_host_services.hpp"
#include "peak_memory.hpp"
#include "ratio_reporter.hpp"
#include "records/practice_with_contacts.hpp"

namespace quorvel::bench {
namespace {

constexpr int kRounds = 20;  // of the 50,000-contact sample, each under names of its own
constexpr double kLimitPerRequest = 2;

// The request the import dialog would send for the million contacts, made one round of the
// sample at a time so that the set-up never holds them all as records.
std::string million_contacts_request() {
  const std::vector<PracticeWithContacts> sample = sample_practices();
  std::string request = "{\"practices\":[";
  for (int round = 0; round < kRounds; ++round) {
    for (PracticeWithContacts entry : sample) {
      entry.practice.name += " " + std::to_string(round);
      if (request.back() != '[') request += ',';
      append_json(request, entry);
    }
  }
  request += "]}";
  request.shrink_to_fit();
  return request;
}

bool measure(const std::filesystem::path& folder) {
  const std::string request = million_contacts_request();
  Result<std::unique_ptr<DbState>> opened = open_database_file(folder / "quorvel.db");
  checked(opened);
  const std::unique_ptr<DbState> empty = *std::move(opened);
  NoHostServices services;
  Bridge bridge(services);
  bridge.set_state(empty.get());

  std::string answer;
  const auto start = std::chrono::steady_clock::now();
  const double peak = peak_mib([&] {
    bridge.call("import_contacts", request,
                [&](const CallResult& result) { answer = checked(result); });
  });
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (answer != std::to_string(kRounds * kPracticeCount * kContactsPerPractice)) {
    std::fprintf(stderr, "the import stored %s contacts\n", answer.c_str());
    return false;
  }

  const double request_mib = static_cast<double>(request.size()) / (1 << 20);
  std::array<double, 1> load{};
  getloadavg(load.data(), 1);
  std::printf(
      "import_contacts through the bridge, %s contacts in a %.1f MiB request (load average "
      "%.2f):\n  peak over the size before: %.1f MiB, in %.2f s\n",
      answer.c_str(), request_mib, load[0], peak, took.count());
  // The reporter's figures here are MiB, not time: its cpu and wall columns say the same.
  RatioReporter reporter;
  reporter.add_fastest("import_contacts_peak", peak, peak);
  reporter.add_fastest("request_size", request_mib, request_mib);
  return reporter.print_ratios({{"import_contacts peak memory / its request's size",
                                 "import_contacts_peak", "request_size", kLimitPerRequest}});
}

}  // namespace
}  // namespace quorvel::bench

int main() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "quorvel-bench-import-memory-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const std::filesystem::path folder = pattern;
  int status = 1;
  try {
    status = quorvel::bench::measure(folder) ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "benchmark failed: %s\n", error.what());
  }
  std::filesystem::remove_all(folder);
  return status;
}
