/*
 * Starts a program as a child process with its standard output and standard error piped back to
 * the test. The constructor spawns the child and keeps the read ends of both pipes. From there a
 * caller either reads the first output line and lets the destructor end the child, or waits for
 * the child to finish by itself and collects its error text and exit status. pid_ is shared by
 * both paths: it is above zero while there is a child still to be reaped.
 */
#include "tests/devhost/devhost_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <regex>
#include <stdexcept>

namespace quorvel::testing {

namespace {

constexpr int kReadyWaitMilliseconds = 15000;

std::vector<std::string> environment_with(const std::map<std::string, std::string>& overrides) {
  std::vector<std::string> entries;
  // A variable named in the overrides is left out here and added once below, so the child doesn't
  // see two entries for the same name.
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    if (!overrides.contains(name)) {
      entries.push_back(text);
    }
  }
  for (const auto& [name, value] : overrides) {
    entries.push_back(name);
    entries.back().append("=").append(value);
  }
  return entries;
}

// The pointers lead into the strings' own buffers, so `texts` must outlive the result and stay
// unchanged until the spawn is done. The closing null pointer is how posix_spawn finds the end of
// the list.
std::vector<char*> pointers_to(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) {
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

std::string read_all(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t count = 0;
  while ((count = read(fd, buffer, sizeof buffer)) > 0) {
    text.append(buffer, count);
  }
  return text;
}

}  // namespace

DevHostProcess::DevHostProcess(const std::vector<std::string>& arguments,
                               const std::map<std::string, std::string>& environment,
                               const std::vector<std::string>& launcher) {
  int out_pipe[2];
  int err_pipe[2];
  // With O_CLOEXEC the child loses these four descriptors at exec and keeps just the copies that
  // dup2 makes on descriptors 1 and 2.
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], STDERR_FILENO);

  // A launcher comes first and takes the dev host's path and arguments as its own last arguments.
  // Without one, the dev host's path is the front element and so the program to start.
  std::vector<std::string> argv_texts = launcher;
  argv_texts.emplace_back(QUORVEL_DEVHOST);
  argv_texts.insert(argv_texts.end(), arguments.begin(), arguments.end());
  std::vector<std::string> env_texts = environment_with(environment);
  auto argv = pointers_to(argv_texts);
  auto envp = pointers_to(env_texts);
  // posix_spawn doesn't search PATH, so a launcher has to be given by its path. It returns the
  // error number instead of setting errno, which is why strerror gets `spawned`.
  const int spawned =
      posix_spawn(&pid_, argv_texts.front().c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its write ends: while it held them, reading would not reach end of
  // file after the child has ended.
  close(out_pipe[1]);
  close(err_pipe[1]);
  stdout_fd_ = out_pipe[0];
  stderr_fd_ = err_pipe[0];
  if (spawned != 0) {
    pid_ = -1;
    throw std::runtime_error(std::string("cannot start the dev host: ") + std::strerror(spawned));
  }
}

DevHostProcess::~DevHostProcess() {
  // The guard matters because kill with pid -1 signals every process the caller may signal.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  close(stdout_fd_);
  close(stderr_fd_);
}

std::string DevHostProcess::read_ready_line() {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadyWaitMilliseconds);
  while (stdout_seen_.find('\n') == std::string::npos) {
    // The remaining time is worked out anew for each round, so output that trickles in can't
    // stretch the wait beyond the 15000 ms in all.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      return "";
    }
    pollfd wait_for{stdout_fd_, POLLIN, 0};
    if (poll(&wait_for, 1, static_cast<int>(left.count())) <= 0) {
      return "";
    }
    char buffer[256];
    const ssize_t count = read(stdout_fd_, buffer, sizeof buffer);
    // At end of output, a last piece without a newline is not returned as a line.
    if (count <= 0) {
      return "";
    }
    stdout_seen_.append(buffer, count);
  }
  return stdout_seen_.substr(0, stdout_seen_.find('\n'));
}

FinishedRun DevHostProcess::wait_for_exit() {
  FinishedRun finished;
  // Standard error is drained before waiting: a child that writes more than the pipe holds would
  // block, and waitpid would then wait for it forever.
  finished.standard_error = read_all(stderr_fd_);
  int status = 0;
  // A child ended by a signal has no exit status, so exit_status stays -1.
  if (waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status)) {
    finished.exit_status = WEXITSTATUS(status);
  }
  // The child is reaped and its pid may be given to another process, so the destructor must not
  // signal it.
  pid_ = -1;
  return finished;
}

FinishedRun DevHostProcess::run(const std::vector<std::string>& arguments,
                                const std::map<std::string, std::string>& environment,
                                const std::vector<std::string>& launcher) {
  DevHostProcess process(arguments, environment, launcher);
  // A start that succeeds would serve forever; the destructor ends it.
  const std::string line = process.read_ready_line();
  // Status -1 can't equal a real exit status, so a test that expects a failure fails here and
  // shows the line that was printed.
  if (!line.empty()) {
    return {-1, "the dev host started: " + line};
  }
  return process.wait_for_exit();
}

RunningDevHost parse_ready_line(const std::string& line) {
  static const std::regex kReadyLine(
      R"(listening on http://127\.0\.0\.1:([0-9]+)/ token=([0-9a-f]{32}))");
  std::smatch match;
  // The whole line has to match, so text before or after the announced form also gives port 0.
  if (!std::regex_match(line, match, kReadyLine)) {
    return {};
  }
  return {std::stoi(match[1].str()), match[2].str()};
}

}  // namespace quorvel::testing
