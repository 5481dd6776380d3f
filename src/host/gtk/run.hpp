#pragma once

namespace quorvel {

// Builds and runs the desktop program. Ends the process: with status 0 when the user
// closes the window or quits, with 101 and a message on standard error when start-up fails.
[[noreturn]] void run();

}  // namespace quorvel
