#pragma once

#include <string_view>

#include "result/result.hpp"
#include "sheets/sheet.hpp"

namespace quorvel {

// Whether the bytes are vCard text: BEGIN:VCARD on the first line that holds anything.
[[nodiscard]] bool looks_like_vcard(std::string_view bytes);

// Reads every card of a vCard file (2.1, 3.0 or 4.0) as the one sheet, named `sheet_name`, of
// a workbook in the split-column layout, so that the import reads it as it reads a sheet:
// one practice per organisation (ORG) and city, in the order the cards name them, with the
// cards' people below it. A card without ORG belongs to a practice named after the sheet; a
// card whose only name is its organisation's gives the practice's own details. TITLE or ROLE
// becomes the title when it is one of the layout's title words. The error says why the file
// cannot be read; the workbook reader's limits apply.
Result<Sheet> read_vcard_sheet(std::string_view bytes, std::string_view sheet_name);

}  // namespace quorvel
