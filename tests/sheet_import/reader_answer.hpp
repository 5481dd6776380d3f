#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "records/practice_with_contacts.hpp"
#include "sheet_import/sheet_reading.hpp"

namespace quorvel::testing {

// Cells named by column letter, as {'A', "Acme"}.
using Cells = std::vector<std::pair<char, nlohmann::json>>;

// A sheet row of `width` cells from the cells named by column letter; the rest are empty.
nlohmann::json row(const Cells& cells, std::size_t width = 14);

// A sheet's JSON object as the reader hands it over, with these rows.
std::string sheet_object(const std::string& name, const nlohmann::json& rows);

// The sheet read from such an object; a failed read fails the test.
SheetRead read_one_sheet(const std::string& name, const nlohmann::json& rows);

// The groups as JSON text, for a readable failure.
std::string json_text(const std::vector<PracticeWithContacts>& groups);

}  // namespace quorvel::testing
