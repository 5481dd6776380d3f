#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "result/result.hpp"
#include "sheet_import/sheet_reading.hpp"
#include "sheets/sheet.hpp"
#include "vcard/vcard_sheet.hpp"

namespace quorvel::testing {

// The practices a vCard file's cards import as, each a line of its fields, then a line per
// contact; a file that cannot be read fails the test.
inline std::vector<std::string> vcard_records(const std::string& bytes,
                                              const std::string& sheet_name) {
  const Result<Sheet> sheet = read_vcard_sheet(bytes, sheet_name);
  EXPECT_TRUE(sheet.has_value()) << (sheet ? "" : sheet.error().message);
  if (!sheet) {
    return {};
  }
  const SheetRead read = read_sheet(*sheet);
  EXPECT_FALSE(read.error.has_value()) << *read.error;
  std::vector<std::string> lines;
  for (const PracticeWithContacts& group : read.practices) {
    const Practice& practice = group.practice;
    lines.push_back(practice.name + " | " + practice.phone + " | " + practice.street + " | " +
                    practice.city + " | " + practice.state + " | " + practice.zip + " | " +
                    practice.category + " | " + practice.type_);
    for (const Contact& contact : group.contacts) {
      lines.push_back("  " + contact.first_name + " | " + contact.last_name + " | " +
                      contact.title + " | " + contact.email + " | " + contact.phone + " | " +
                      contact.notes);
    }
  }
  return lines;
}

}  // namespace quorvel::testing
