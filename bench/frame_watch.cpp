// What a user sees of a program's start, from the screen: starts a program on the X display
// and notes each moment the screen changed, until it has stayed unchanged for a while.
//   desktop-bench-frames [--quiet MS] [--settle S] [--timeout S] [--trace] -- PROGRAM [ARGS...]
// Prints, in milliseconds from the launch:
//   first <ms>     the first changed frame
//   complete <ms>  the first frame that looks like the last one, the state the start ended in:
//                  no pixel of it differs from the last by half the range of a colour or more
//                  (the web view paints some tiles again with other edge smoothing, which
//                  changes pixels by a third at most; a changed letter or figure changes
//                  dozens by nearly all)
//   last <ms>      the last changed frame
//   frames <n>     how many changed frames were seen
//   pss_mib <mib>  the proportional set size of the program and every process below it, once
//                  the screen has stayed unchanged for --quiet milliseconds (3000)
//   settled_pss_mib <mib>  the same --settle seconds later (0: not measured), once the web
//                  process has collected the garbage of the start and its allocator has
//                  handed freed pages back, which it does on timers of its own, seconds later
// With --trace, also each changed frame as it comes ("frame <ms>") and each line the program
// writes to its standard output ("line <ms> <text>"), to see what the start waited for.
// The screen is read only when the X server reports drawing (the DAMAGE extension), through
// shared memory (MIT-SHM), so the watching costs the server one copy of the screen for each
// change and nothing while it stays unchanged. The pointer is moved to the screen's corner
// first, away from any window, so that no hover changes a frame. Ends the program (and with
// it its web processes) at the end. Exits 1 when the program ended early or never drew.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "process_tree.hpp"

extern char** environ;

namespace quorvel::bench {

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  int quiet_ms = 3000;
  int settle_s = 0;
  int timeout_s = 120;
  bool trace = false;
  std::vector<char*> program;
};

// Each changed frame is kept (6 MiB at 1600x1000) to find the first that looks like the last.
constexpr std::size_t kMostFrames = 300;

struct Frame {
  double ms;
  std::string pixels;
};

[[noreturn]] void fail(const char* reason) {
  std::fprintf(stderr, "desktop-bench-frames: %s\n", reason);
  std::exit(1);
}

// Whether a person would see the two frames as the same picture (see "complete" above).
bool look_alike(const std::string& a, const std::string& b) {
  constexpr int kHalfRange = 128;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::abs(static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[i])) >=
        kHalfRange) {
      return false;
    }
  }
  return true;
}

// FNV-1a over 64-bit words: a change of any pixel changes it, at memory speed.
std::uint64_t hash_of(const char* data, std::size_t bytes) {
  std::uint64_t hash = 1469598103934665603ULL;
  const std::size_t words = bytes / sizeof(std::uint64_t);
  for (std::size_t i = 0; i < words; ++i) {
    std::uint64_t word = 0;
    std::memcpy(&word, data + i * sizeof word, sizeof word);
    hash = (hash ^ word) * 1099511628211ULL;
  }
  return hash;
}

// The root window's picture in shared memory, read again on each change.
class ScreenReader {
 public:
  explicit ScreenReader(Display* display) : display_(display) {
    if (XShmQueryExtension(display) == False) {
      fail("the X server has no MIT-SHM extension");
    }
    const int screen = DefaultScreen(display);
    image_ = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                             ZPixmap, nullptr, &segment_, DisplayWidth(display, screen),
                             DisplayHeight(display, screen));
    if (image_ == nullptr) {
      fail("cannot make a shared-memory image of the screen");
    }
    bytes_ = static_cast<std::size_t>(image_->bytes_per_line) * image_->height;
    segment_.shmid = shmget(IPC_PRIVATE, bytes_, IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
      fail("cannot get shared memory for the screen");
    }
    segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    XShmAttach(display, &segment_);
    XSync(display, False);
    // Gone with the last detach, also when this process is killed.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
  }
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;
  ~ScreenReader() {
    XShmDetach(display_, &segment_);
    XDestroyImage(image_);
    shmdt(segment_.shmaddr);
  }

  std::uint64_t read() {
    XShmGetImage(display_, DefaultRootWindow(display_), image_, 0, 0, AllPlanes);
    return hash_of(image_->data, bytes_);
  }

  // The picture last read.
  [[nodiscard]] std::string pixels() const { return {image_->data, bytes_}; }

 private:
  Display* display_;
  XShmSegmentInfo segment_{};
  XImage* image_ = nullptr;
  std::size_t bytes_ = 0;
};

Options parse(int argc, char** argv) {
  Options options;
  int at = 1;
  for (; at < argc && std::string_view(argv[at]) != "--"; ++at) {
    const std::string_view option(argv[at]);
    if (option == "--trace") {
      options.trace = true;
    } else if (option == "--quiet" && at + 1 < argc) {
      options.quiet_ms = std::stoi(argv[++at]);
    } else if (option == "--settle" && at + 1 < argc) {
      options.settle_s = std::stoi(argv[++at]);
    } else if (option == "--timeout" && at + 1 < argc) {
      options.timeout_s = std::stoi(argv[++at]);
    } else {
      fail(
          "usage: desktop-bench-frames [--quiet MS] [--settle S] [--timeout S] [--trace] -- "
          "PROGRAM ...");
    }
  }
  for (++at; at < argc; ++at) {
    options.program.push_back(argv[at]);
  }
  if (options.program.empty()) {
    fail("no program to start");
  }
  options.program.push_back(nullptr);
  return options;
}

// Starts the program with its standard output on a pipe, read back through `output`.
pid_t launch(std::vector<char*>& program, int* output) {
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
    fail("cannot make a pipe");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  pid_t pid = 0;
  if (posix_spawnp(&pid, program[0], &actions, nullptr, program.data(), environ) != 0) {
    fail("cannot start the program");
  }
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  fcntl(pipe_ends[0], F_SETFL, O_NONBLOCK);
  *output = pipe_ends[0];
  return pid;
}

// Prints each whole line that has come from the program since the last call.
void relay_lines(int output, std::string& pending, double ms, bool print) {
  char buffer[4096];
  ssize_t got = 0;
  while ((got = ::read(output, buffer, sizeof buffer)) > 0) {
    pending.append(buffer, static_cast<std::size_t>(got));
  }
  for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
    if (print) {
      std::printf("line %.1f %s\n", ms, pending.substr(0, end).c_str());
    }
    pending.erase(0, end + 1);
  }
}

double tree_pss_mib(pid_t root) {
  double total = pss_mib(root);
  for (const pid_t pid : descendants_of(root)) {
    total += pss_mib(pid);
  }
  return total;
}

int watch(Options options) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    fail("cannot open the display");
  }
  int damage_event = 0;
  int damage_error = 0;
  if (XDamageQueryExtension(display, &damage_event, &damage_error) == False) {
    fail("the X server has no DAMAGE extension");
  }
  const Window root = DefaultRootWindow(display);
  const int screen = DefaultScreen(display);
  XWarpPointer(display, None, root, 0, 0, 0, 0, DisplayWidth(display, screen) - 1,
               DisplayHeight(display, screen) - 1);
  const Damage damage = XDamageCreate(display, root, XDamageReportNonEmpty);
  ScreenReader screen_reader(display);
  std::uint64_t shown = screen_reader.read();

  int output = -1;
  const auto launched = Clock::now();
  const pid_t program = launch(options.program, &output);
  const auto since_launch = [&] {
    return std::chrono::duration<double, std::milli>(Clock::now() - launched).count();
  };
  std::vector<Frame> changes;
  std::string pending;
  bool ended = false;
  for (;;) {
    const double now = since_launch();
    const double last_change = changes.empty() ? now : changes.back().ms;
    if (now > options.timeout_s * 1000.0 ||
        (!changes.empty() && now - last_change > options.quiet_ms)) {
      break;
    }
    if (waitpid(program, nullptr, WNOHANG) == program) {
      ended = true;
      break;
    }
    if (XPending(display) == 0) {
      pollfd watched[] = {{ConnectionNumber(display), POLLIN, 0}, {output, POLLIN, 0}};
      poll(watched, 2, 50);
      relay_lines(output, pending, since_launch(), options.trace);
      continue;
    }
    bool drawn = false;
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      drawn = drawn || event.type == damage_event + XDamageNotify;
    }
    if (!drawn) {
      continue;
    }
    const double seen = since_launch();
    XDamageSubtract(display, damage, None, None);
    const std::uint64_t hash = screen_reader.read();
    if (hash != shown) {
      shown = hash;
      if (changes.size() == kMostFrames) {
        fail("the screen kept changing");
      }
      changes.push_back({seen, screen_reader.pixels()});
      if (options.trace) {
        std::printf("frame %.1f\n", seen);
      }
    }
  }
  relay_lines(output, pending, since_launch(), options.trace);
  const double pss = ended ? 0 : tree_pss_mib(program);
  double settled_pss = 0;
  if (!ended && options.settle_s > 0) {
    sleep(static_cast<unsigned>(options.settle_s));
    settled_pss = tree_pss_mib(program);
  }
  kill(program, SIGTERM);
  waitpid(program, nullptr, 0);
  if (ended || changes.empty()) {
    fail(ended ? "the program ended before the screen settled" : "the program drew nothing");
  }
  double complete = changes.back().ms;
  for (const Frame& frame : changes) {
    if (look_alike(frame.pixels, changes.back().pixels)) {
      complete = frame.ms;
      break;
    }
  }
  std::printf(
      "first %.1f\ncomplete %.1f\nlast %.1f\nframes %zu\npss_mib %.1f\nsettled_pss_mib %.1f\n",
      changes[0].ms, complete, changes.back().ms, changes.size(), pss, settled_pss);
  return 0;
}

}  // namespace

}  // namespace quorvel::bench

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  return quorvel::bench::watch(quorvel::bench::parse(argc, argv));
}
