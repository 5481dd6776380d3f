#pragma once

#include <httplib.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "bounded_server.hpp"
#include "bridge/bridge.hpp"
#include "devhost_services.hpp"
#include "pending_downloads.hpp"
#include "request_gate.hpp"

namespace quorvel::devhost {

// The HTTP front door: serves the interface folder and the exports' downloads, and passes
// calls to the bridge.
// Only the loopback address is bound; requests must name it in Host, every call and the
// list of opened URLs need the run's token, and each request is judged from its head
// before its body is read.
class DevServer {
 public:
  DevServer(Bridge& bridge, DevHostServices& services, PendingDownloads& downloads,
            std::filesystem::path assets, std::string token);

  // Binds 127.0.0.1:`port` (0: any free port). The bound port, or nothing.
  std::optional<int> bind(int port);
  // Serves until the process ends. Returns false when serving could not start.
  bool serve();

 private:
  void install_routes();
  void invoke(const httplib::Request& request, httplib::Response& response);
  void invoke_with_bytes(const httplib::Request& request, httplib::Response& response);
  // Runs one call through the bridge, one at a time, and writes its answer.
  void answer_call(httplib::Response& response, const std::function<void(const Completion&)>& call);
  void list_opened(httplib::Response& response);
  // Streams the export waiting under `key` from its file, which is removed as it starts.
  void serve_download(const std::string& key, httplib::Response& response);
  void serve_asset(const httplib::Request& request, httplib::Response& response) const;

  Bridge& bridge_;
  DevHostServices& services_;
  PendingDownloads& downloads_;
  std::filesystem::path assets_;
  std::string token_;
  RequestGate gate_;
  BoundedServer server_;
  // One call at a time, like the desktop program's main loop.
  std::mutex calls_;
};

}  // namespace quorvel::devhost
