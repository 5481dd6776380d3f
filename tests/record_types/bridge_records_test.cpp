#include "bridge_records.hpp"

#include <gtest/gtest.h>

#include <string>

#include "db/init.hpp"
#include "tests/support/result_text.hpp"
#include "tests/support/scratch_folder.hpp"

namespace quorvel {
namespace {

// The page's switches over a history entry's kind are checked against the kinds written for
// it, so these must be exactly the ones the table takes.
TEST(BridgeRecords, HistoryKindsAreTheOnesTheHistoryTableAllows) {
  const testing::ScratchFolder folder;
  auto connection = testing::open_connection(folder.file("quorvel.db"));
  ASSERT_EQ(testing::error_text(init(connection)), "");
  std::string allowed = "kind IN (";
  for (const char* kind : record_types::kHistoryKinds) {
    allowed += (allowed.back() == '(' ? "'" : ",'") + std::string(kind) + "'";
  }
  allowed += ")";
  const std::string table =
      connection.execAndGet("SELECT sql FROM sqlite_master WHERE name = 'contact_history'")
          .getString();
  EXPECT_NE(table.find(allowed), std::string::npos) << table;
}

}  // namespace
}  // namespace quorvel
