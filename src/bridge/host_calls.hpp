#pragma once

#include <string_view>

#include "bridge/bridge.hpp"

namespace quorvel {

inline constexpr std::string_view kHostCallPrefix = "host.";

// Serves a call whose name starts with kHostCallPrefix: `host.open_url` and
// `host.read_workbook` are granted, every other name is refused. `args_json` is the
// call's argument text as received.
void call_host_service(std::string_view name, std::string_view args_json, HostServices& services,
                       const Completion& done);

// Serves a host service that takes a file's bytes as they are: `host.read_workbook` reads
// them as a workbook; every other name is refused with a text that names it.
void call_host_service_with_bytes(std::string_view name, std::string bytes, HostServices& services,
                                  const Completion& done);

}  // namespace quorvel
