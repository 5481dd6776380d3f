#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/sheet_previews.hpp"
#include "commands/db_state.hpp"
#include "export/export_summary.hpp"
#include "result/result.hpp"

namespace quorvel {

// The answer to one call: the JSON text of its value, or the error string.
using CallResult = Result<std::string>;

using Completion = std::function<void(CallResult)>;

// Writes an export file at the path it is given and answers the number of contacts in it. It
// holds its own copy of the records, so it may run on a worker thread.
using ExportWriter = std::function<Result<ExportSummary>(const std::filesystem::path&)>;

// What each front door (desktop window, dev host) supplies for the host services.
class HostServices {
 public:
  virtual ~HostServices() = default;
  // `url` has already passed the open-URL pattern check. Calls `done` once,
  // possibly later, with null on success or the failure text.
  virtual void open_url(const std::string& url, Completion done) = 0;
  // Runs slow, database-free work (reading a workbook). The desktop host runs it
  // off the main thread and completes on the main thread; the dev host inline.
  virtual void run_in_background(std::function<CallResult()> work, Completion done) = 0;
  // Where an export goes and how it reaches the user. The desktop asks with its save dialog
  // (`suggested_name` filled in), runs `write` off the main thread and answers
  // {"path":…,"count":…,"cut":…}, or {"cancelled":true}; the dev host writes a temporary
  // file and answers {"name":…,"data":Base64,"count":…,"cut":…} for the page to download.
  virtual void save_export(const std::string& suggested_name, ExportWriter write,
                           Completion done) = 0;
  // The file named `name` (its name without folders) that the user last picked in the
  // host's own file chooser, for the back end to read where it lies; nothing when the host
  // has no chooser of its own or the user picked no such file.
  [[nodiscard]] virtual std::optional<std::filesystem::path> chosen_file(
      std::string_view /*name*/) const {
    return std::nullopt;
  }
};

// The single entry for the page's calls: the commands and the granted host
// services. Every outcome is delivered through `done`, exactly once; no call ever
// ends the process.
class Bridge {
 public:
  explicit Bridge(HostServices& services);

  // Registers the application state once start-up has opened the database. Calls
  // made before that are refused with a text naming `state` and the command.
  void set_state(DbState* state);

  // `args_json`: the JSON argument object as text; empty text means `{}`.
  void call(std::string_view name, std::string_view args_json, const Completion& done);

  // A call whose one argument is a file's bytes, handed over as they are instead of as
  // Base64 text. Only `host.read_workbook` and `host.preview_workbook` take bytes; any other
  // name is refused.
  void call_with_bytes(std::string_view name, std::string bytes, const Completion& done);

 private:
  HostServices& services_;
  SheetPreviews previews_;
  DbState* state_ = nullptr;
};

}  // namespace quorvel
