// quorvel-devhost: the back end over HTTP on the loopback address, for development in a
// browser and for the browser tests. See README.md for the command line.
#include <exception>
#include <iostream>
#include <memory>

#include "access_token.hpp"
#include "bridge/bridge.hpp"
#include "dev_server.hpp"
#include "devhost_services.hpp"
#include "lib/memory_release.hpp"
#include "lib/startup.hpp"
#include "options.hpp"

namespace {

using quorvel::DbState;
using quorvel::Result;

// Opens the database as the desktop program does, with the same fatal messages.
Result<std::unique_ptr<DbState>> open_database(const quorvel::devhost::Options& options) {
  if (options.database) {
    return quorvel::open_database_file(*options.database);
  }
  return quorvel::open_default_database();
}

constexpr int kServeFailureStatus = 1;

int serve(int argc, char** argv) {
  constexpr int kUsageStatus = 2;

  const Result<quorvel::devhost::Options> parsed =
      quorvel::devhost::parse_options(argc, argv, QUORVEL_UI_DIST);
  if (!parsed) {
    std::cerr << "quorvel-devhost: " << parsed.error().message << "\n"
              << quorvel::devhost::kUsage << "\n";
    return kUsageStatus;
  }
  const quorvel::devhost::Options& options = *parsed;

  const Result<std::unique_ptr<DbState>> opened = open_database(options);
  if (!opened) {
    std::cerr << opened.error().message << "\n";
    return quorvel::kStartupFailureStatus;
  }
  const std::unique_ptr<DbState>& state = *opened;

  if (!std::filesystem::is_directory(options.assets)) {
    std::cerr << "warning: no interface at " << options.assets
              << " (build it with `npm run build`); calls are still served\n";
  }

  quorvel::devhost::PendingDownloads downloads;
  quorvel::devhost::DevHostServices services(options.launch, downloads);
  quorvel::Bridge bridge(services);
  bridge.set_state(state.get());
  const std::string token = quorvel::devhost::new_access_token();
  quorvel::devhost::DevServer server(bridge, services, downloads, options.assets, token);

  const auto port = server.bind(options.port);
  if (!port) {
    std::cerr << "quorvel-devhost: cannot listen on 127.0.0.1:" << options.port << "\n";
    return kServeFailureStatus;
  }
  std::cout << "listening on http://127.0.0.1:" << *port << "/ token=" << token << std::endl;
  if (!server.serve()) {
    std::cerr << "quorvel-devhost: serving stopped on an error\n";
    return kServeFailureStatus;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  quorvel::share_memory_pools();
  // Anything unforeseen (a file system error, memory running out) ends the host with a
  // line that says so instead of an abort.
  try {
    return serve(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "quorvel-devhost: " << error.what() << "\n";
  } catch (...) {
    std::cerr << "quorvel-devhost: unexpected failure\n";
  }
  return kServeFailureStatus;
}
