#include "generated_files.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.hpp"

namespace quorvel {
namespace {

using record_types::stale_files;

TEST(RecordTypesFiles, StaleWhileMissingOrChangedAndCurrentOnceWritten) {
  const testing::ScratchFolder folder;
  EXPECT_EQ(stale_files(folder.path()),
            (std::vector<std::string>{"records.ts", "emptyRecords.json"}));

  record_types::write_files(folder.path());
  EXPECT_EQ(stale_files(folder.path()), std::vector<std::string>{});

  std::ofstream(folder.file("emptyRecords.json"), std::ios::app) << " ";
  EXPECT_EQ(stale_files(folder.path()), std::vector<std::string>{"emptyRecords.json"});
}

TEST(RecordTypesFiles, WritingIntoAMissingFolderFails) {
  const testing::ScratchFolder folder;
  EXPECT_THROW(record_types::write_files(folder.path() / "missing"), std::runtime_error);
}

}  // namespace
}  // namespace quorvel
