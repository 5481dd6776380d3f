#pragma once

#include <string>
#include <string_view>

#include "bridge/host_services.hpp"
#include "commands/db_state.hpp"
#include "import/import_session.hpp"

namespace quorvel {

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
  ImportSession imports_;
  DbState* state_ = nullptr;
};

}  // namespace quorvel
