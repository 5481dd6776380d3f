#pragma once

#include <functional>
#include <string>

#include "export/export_summary.hpp"
#include "import/chosen_files.hpp"
#include "result/result.hpp"

namespace quorvel {

// The answer to one call: the JSON text of its value, or the error string.
using CallResult = Result<std::string>;

using Completion = std::function<void(CallResult)>;

// What each front door (desktop window, dev host) supplies for the host services, where the
// two differ: opening a URL, a worker thread, the save dialog, the files its chooser picked.
class HostServices : public ChosenFiles {
 public:
  // `url` has already passed the open-URL pattern check. Calls `done` once,
  // possibly later, with null on success or the failure text.
  virtual void open_url(const std::string& url, Completion done) = 0;
  // Runs slow, database-free work (reading a workbook). The desktop host runs it
  // off the main thread and completes on the main thread; the dev host inline.
  virtual void run_in_background(std::function<CallResult()> work, Completion done) = 0;
  // Where an export goes and how it reaches the user. The desktop asks with its save dialog
  // (`suggested_name` filled in), runs `write` off the main thread and answers the
  // ExportOutcome with its `path`, or ExportCancelled; the dev host writes a temporary file
  // and answers the ExportOutcome with its `name` and the `download` URL the page fetches it
  // from, streamed from the file (export/export_outcome.hpp).
  virtual void save_export(const std::string& suggested_name, ExportWriter write,
                           Completion done) = 0;
};

}  // namespace quorvel
