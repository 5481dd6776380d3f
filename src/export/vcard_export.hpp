#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "export/export_summary.hpp"
#include "records/contact.hpp"
#include "records/practice.hpp"
#include "result/result.hpp"

namespace quorvel {

// The contacts in their given order as vCard 4.0 text, a card each: UTF-8, CRLF line ends,
// lines folded at 75 octets without splitting a character, text values escaped. Each card's
// organisation and work address come from the contact's practice among `practices`, so that
// an address book keeps where the person works.
std::string contacts_vcard(const std::vector<Contact>& contacts,
                           const std::vector<Practice>& practices);

// Writes contacts_vcard under a temporary name beside `target`, then renames it; a failure
// leaves no partial file. Answers the number of contacts written; vCard cuts nothing.
Result<ExportSummary> write_contacts_vcard(const std::vector<Contact>& contacts,
                                           const std::vector<Practice>& practices,
                                           const std::filesystem::path& target);

}  // namespace quorvel
