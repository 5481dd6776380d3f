#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "records/practice_with_contacts.hpp"
#include "sheet_import/sheet_reading.hpp"
#include "sheets/sheet.hpp"

namespace quorvel::testing {

// Cells named by column letter, as {'A', "Acme"}.
using Cells = std::vector<std::pair<char, nlohmann::json>>;

// A sheet row of `width` cells from the cells named by column letter; the rest are empty.
nlohmann::json row(const Cells& cells, std::size_t width = 14);

// A sheet as a reader hands it over, with these rows of cells (null, number, text, truth
// value), as wide as the widest of them; a value of another kind fails the test.
Sheet sheet_of(const std::string& name, const nlohmann::json& rows);

// That sheet read into practices.
SheetRead read_one_sheet(const std::string& name, const nlohmann::json& rows);

// The groups as JSON text, for a readable failure.
std::string json_text(const std::vector<PracticeWithContacts>& groups);

}  // namespace quorvel::testing
