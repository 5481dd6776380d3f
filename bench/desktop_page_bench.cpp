// The desktop page under the loads a user waits for, measured in the program's own window,
// scheme, bridge and services (see desktop_page.hpp). Run by desktop_page_bench.sh on a
// private display, one measurement per process:
//   desktop-bench-page workbook DATABASE WORKBOOK ROUNDS
//     file chosen -> preview shown in the import dialog, against the reader's own time on the
//     same bytes in this process; rounds interleaved; target: medians within 2x.
//   desktop-bench-page reads DATABASE WORKBOOK OTHER_WORKBOOK READS
//     resident size of this process after READS previews alternating between the two
//     workbooks, against after the first; target: within 1.3x.
//   desktop-bench-page memory DATABASE SEED_SQL
//     resident size of this process (the UI process, which holds the back end) once the page
//     has read the contacts SEED_SQL stores, against before the read; target: within 1.3x.
// Exits with status 1 when the target is missed.
#include <glib.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "desktop_page.hpp"
#include "process_tree.hpp"
#include "xlsx/workbook_reader.hpp"

namespace quorvel::bench {

namespace {

double load_average() {
  double load = 0;
  return getloadavg(&load, 1) == 1 ? load : -1;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double ms_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The resident size of every process below this one (the web view's web and network
// processes, and what starts them), together, in MiB.
double descendants_rss_mib() {
  double total = 0;
  for (const pid_t pid : descendants_of(getpid())) {
    total += status_mib(pid, "VmRSS");
  }
  return total;
}

void pause_for(std::chrono::milliseconds time) {
  bool over = false;
  g_timeout_add_once(
      static_cast<guint>(time.count()), [](gpointer flag) { *static_cast<bool*>(flag) = true; },
      &over);
  spin_until([&] { return over; }, 60, "a pause");
}

// Opens the import dialog and waits for its first step; the page then watches for the
// preview and shows it in its title once it has been painted.
constexpr const char* kOpenImport = R"js(
  const button = [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Import");
  button.click();
  for (let i = 0; i < 600 && !document.body.textContent.includes("Select Excel file"); i++) {
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  document.title = "choosing";
  const watch = new MutationObserver(() => {
    if (!document.body.textContent.includes("Ready to import:")) return;
    watch.disconnect();
    requestAnimationFrame(() => setTimeout(() => { document.title = "previewed"; }));
  });
  watch.observe(document.body, { childList: true, subtree: true, characterData: true });
  document.querySelector('input[type="file"]').click();
)js";

constexpr const char* kCloseImport = R"js(
  const dialog = document.querySelector('[role="dialog"]');
  [...dialog.querySelectorAll("button")].find((b) => b.textContent.trim() === "Cancel").click();
  for (let i = 0; i < 600 && document.querySelector('[role="dialog"]'); i++) {
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
)js";

// The workbook's file chosen in the import dialog, as a person does, until its preview has been
// shown; the dialog is closed again. Returns when the file was chosen and when the preview
// showed.
std::pair<Clock::time_point, Clock::time_point> preview_once(DesktopPage& page,
                                                             const std::filesystem::path& file) {
  Clock::time_point chosen;
  page.choose_next_file(file, &chosen);
  page.run_script(kOpenImport);
  const Clock::time_point shown = page.wait_for_title("previewed");
  page.run_script(kCloseImport);
  page.wait_for_calls();
  return {chosen, shown};
}

int measure_workbook(const std::filesystem::path& database, const std::filesystem::path& file,
                     int rounds) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  DesktopPage page(database);
  std::vector<double> floors;
  std::vector<double> previews;
  for (int round = 1; round <= rounds; ++round) {
    const auto start = Clock::now();
    const Result<std::string> read = read_workbook(bytes);
    floors.push_back(ms_between(start, Clock::now()));
    if (!read) {
      std::fprintf(stderr, "the reader refused the workbook: %s\n", read.error().message.c_str());
      return 1;
    }
    const auto [chosen, shown] = preview_once(page, file);
    previews.push_back(ms_between(chosen, shown));
    const Clock::time_point called = page.last_logged("call host.preview_chosen_file");
    const Clock::time_point answered = page.last_logged("answered host.preview_chosen_file");
    std::printf(
        "round %d: reader %.0f ms, file chosen -> preview %.0f ms (to the call %.0f ms, the "
        "call %.0f ms, its answer to the preview shown %.0f ms)\n",
        round, floors.back(), previews.back(), ms_between(chosen, called),
        ms_between(called, answered), ms_between(answered, shown));
  }
  const double floor = median(floors);
  const double preview = median(previews);
  const double ratio = preview / floor;
  std::printf(
      "desktop: workbook of %.1f MiB, file chosen -> preview, against the reader's own time: "
      "ratio %.2f (limit 2.00) %s  [medians of %d: preview %.0f ms, reader %.0f ms; "
      "load average %.2f]\n",
      static_cast<double>(bytes.size()) / 1048576, ratio, ratio <= 2 ? "ok" : "MISSED", rounds,
      preview, floor, load_average());
  return ratio <= 2 ? 0 : 1;
}

// Freed memory the program kept from one read to the next would make its size climb with
// every read.
int measure_reads(const std::filesystem::path& database,
                  const std::array<std::filesystem::path, 2>& files, int reads) {
  DesktopPage page(database);
  const auto settled_mib = [] {
    pause_for(std::chrono::seconds(1));
    return status_mib(getpid(), "VmRSS");
  };
  const double start = status_mib(getpid(), "VmRSS");
  preview_once(page, files[0]);
  const double first = settled_mib();
  for (int read = 1; read < reads; ++read) {
    preview_once(page, files[read % 2]);
  }
  const double last = settled_mib();
  const double ratio = last / first;
  std::printf(
      "desktop: resident memory of the program's process after %d workbook reads alternating "
      "between %s and %s, each chosen in the import dialog to its preview shown, against after "
      "the first: ratio %.2f (limit 1.30) %s  [at start %.0f MiB, after the first %.0f MiB, "
      "after the last %.0f MiB, peak %.0f MiB; load average %.2f]\n",
      reads, files[0].filename().c_str(), files[1].filename().c_str(), ratio,
      ratio <= 1.3 ? "ok" : "MISSED", start, first, last, status_mib(getpid(), "VmHWM"),
      load_average());
  return ratio <= 1.3 ? 0 : 1;
}

// Shows the Templates page, then the Contacts page, which loads its lists.
constexpr const char* kShowContacts = R"js(
  const nav = (name) =>
    [...document.querySelectorAll("header nav button")].find((b) => b.textContent.trim() === name);
  nav("Templates").click();
  await new Promise((resolve) => setTimeout(resolve, 500));
  nav("Contacts").click();
)js";

int measure_memory(const std::filesystem::path& database, const std::filesystem::path& seed) {
  DesktopPage page(database);
  pause_for(std::chrono::seconds(2));
  const double before = status_mib(getpid(), "VmRSS");
  const double web_before = descendants_rss_mib();
  // Stored by another process, as the devhost benchmark does: this one holds nothing of it.
  const std::string command = "sqlite3 " + database.string() + " \".read " + seed.string() + "\"";
  gint status = 0;
  GError* error = nullptr;
  if (!g_spawn_command_line_sync(command.c_str(), nullptr, nullptr, &status, &error) ||
      status != 0) {
    std::fprintf(stderr, "seeding failed: %s\n",
                 error != nullptr ? error->message : command.c_str());
    return 1;
  }
  page.run_script(kShowContacts);
  page.wait_for_calls();
  const auto answered = Clock::now();
  // The program hands back what glibc's allocator freed as soon as the answers are sent; what
  // WebKit's own allocator freed (its copies of the answers on their way to the page) goes
  // back on WebKit's schedule, about ten seconds later. Both are reported: one second after
  // the last answer, as the dev host's benchmark measures, and 15 seconds after it, which is
  // judged; and when the size first came within the limit.
  const auto since_answer = [&] {
    return std::chrono::duration<double>(Clock::now() - answered).count();
  };
  pause_for(std::chrono::seconds(1));
  const double after_a_second = status_mib(getpid(), "VmRSS");
  double after = after_a_second;
  double within_limit_at = after <= 1.3 * before ? since_answer() : -1;
  while (since_answer() < 15) {
    pause_for(std::chrono::milliseconds(500));
    after = status_mib(getpid(), "VmRSS");
    if (within_limit_at < 0 && after <= 1.3 * before) {
      within_limit_at = since_answer();
    }
  }
  const double peak = status_mib(getpid(), "VmHWM");
  const double web_after = descendants_rss_mib();
  const double ratio = after / before;
  std::printf(
      "desktop: resident memory of the program's process 15 s after the page read the "
      "contacts, against before: ratio %.2f (limit 1.30) %s  [before %.0f MiB, peak %.0f MiB, "
      "1 s after the last answer %.0f MiB (%.2fx), 15 s after %.0f MiB, within the limit from "
      "%.1f s; the web view's web and network processes, not counted: %.0f MiB before, %.0f "
      "MiB after; load average %.2f]\n",
      ratio, ratio <= 1.3 ? "ok" : "MISSED", before, peak, after_a_second, after_a_second / before,
      after, within_limit_at, web_before, web_after, load_average());
  return ratio <= 1.3 ? 0 : 1;
}

}  // namespace

}  // namespace quorvel::bench

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  gtk_init();
  if (args.size() == 4 && args[0] == "workbook") {
    return quorvel::bench::measure_workbook(args[1], args[2], std::stoi(args[3]));
  }
  if (args.size() == 5 && args[0] == "reads") {
    return quorvel::bench::measure_reads(args[1], {args[2], args[3]}, std::stoi(args[4]));
  }
  if (args.size() == 3 && args[0] == "memory") {
    return quorvel::bench::measure_memory(args[1], args[2]);
  }
  std::fprintf(stderr,
               "usage: desktop-bench-page workbook DATABASE WORKBOOK ROUNDS\n"
               "       desktop-bench-page reads DATABASE WORKBOOK OTHER_WORKBOOK READS\n"
               "       desktop-bench-page memory DATABASE SEED_SQL\n");
  return 2;
}
