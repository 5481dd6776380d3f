// Restores one backup over the database in a folder, as the program does, so that a test can
// kill it part-way: quorvel-test-restore-helper DATA_DIR BACKUP_NAME. It writes "restoring"
// on standard output just before the restore starts and "restored" when it is done.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "backup/restore_backup.hpp"
#include "lib/startup.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: quorvel-test-restore-helper DATA_DIR BACKUP_NAME\n");
    return 2;
  }
  const std::filesystem::path data_dir = argv[1];
  auto state = quorvel::open_database_file(data_dir / quorvel::kDatabaseFileName);
  if (!state) {
    std::fprintf(stderr, "%s\n", state.error().message.c_str());
    return 1;
  }
  std::printf("restoring\n");
  std::fflush(stdout);
  auto restored =
      quorvel::backup::restore_backup(**state, data_dir, argv[2], quorvel::backup::Clock::now());
  if (!restored) {
    std::fprintf(stderr, "%s\n", restored.error().message.c_str());
    return 1;
  }
  std::printf("restored\n");
  return 0;
}
