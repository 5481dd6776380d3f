#pragma once

#include <string_view>

#include "bridge/bridge.hpp"
#include "bridge/host_call_context.hpp"

namespace quorvel {

inline constexpr std::string_view kHostCallPrefix = "host.";

// Serves a call whose name starts with kHostCallPrefix: the granted host services (opening a
// URL, reading a workbook or a CSV file, the import's preview, backups and restore, exports)
// are served, every other name is refused. `args_json` is the call's argument text as
// received; the context's database is null before start-up has opened it.
void call_host_service(std::string_view name, std::string_view args_json, HostCallContext context,
                       const Completion& done);

// Serves a host service that takes a file's bytes as they are: `host.read_workbook` reads
// them as a workbook, `host.preview_workbook` previews them; every other name is refused with
// a text that names it.
void call_host_service_with_bytes(std::string_view name, std::string bytes, HostCallContext context,
                                  const Completion& done);

}  // namespace quorvel
