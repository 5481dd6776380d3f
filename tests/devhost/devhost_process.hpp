#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace quorvel::testing {

// What a run of the dev host that ended by itself left behind.
struct FinishedRun {
  int exit_status = -1;
  std::string standard_error;
};

// The built quorvel-devhost, started as a child process. `environment` entries are set
// on top of this process's own environment; `launcher`, when given, is a program with its
// arguments that is started instead and runs the dev host (such as setpriv).
class DevHostProcess {
 public:
  DevHostProcess(const std::vector<std::string>& arguments,
                 const std::map<std::string, std::string>& environment = {},
                 const std::vector<std::string>& launcher = {});
  ~DevHostProcess();
  DevHostProcess(const DevHostProcess&) = delete;
  DevHostProcess& operator=(const DevHostProcess&) = delete;

  // Waits for the first line on standard output, or for the end of output. Empty
  // when the process wrote no line within the waiting time.
  std::string read_ready_line();
  // Waits for the process to end by itself.
  FinishedRun wait_for_exit();

  // Runs the dev host to its end (for start-up failures).
  static FinishedRun run(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment = {},
                         const std::vector<std::string>& launcher = {});

 private:
  pid_t pid_ = -1;
  int stdout_fd_ = -1;
  int stderr_fd_ = -1;
  std::string stdout_seen_;
};

// A dev host that printed its ready line: the port and token it announced.
struct RunningDevHost {
  int port = 0;
  std::string token;
};

// Parses "listening on http://127.0.0.1:<port>/ token=<32 hex>"; port 0 when the line
// has another form.
RunningDevHost parse_ready_line(const std::string& line);

}  // namespace quorvel::testing
