#pragma once

#include <set>
#include <string>

namespace quorvel {

// The sheet name a category is written under. Spreadsheet programs take at most 31
// characters, none of []:*?/\ and no apostrophe at either end, and compare names without
// regard to letter case: such characters become "_", a longer name is cut, an empty
// category is "Uncategorized", and a name already in `taken` (compared case-folded) gets
// " (2)", " (3)", ... The chosen name is added to `taken`.
std::string sheet_name_for(const std::string& category, std::set<std::string>& taken);

}  // namespace quorvel
