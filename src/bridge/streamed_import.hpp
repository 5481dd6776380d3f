#pragma once

#include <string_view>

#include "bridge/call_rows.hpp"
#include "commands/commands.hpp"
#include "result/result.hpp"

namespace quorvel {

// The practices of an `import_contacts` request read from its text one at a time, each handed
// to `store` as soon as it is read, so that a request of hundreds of megabytes is never held
// as values whole (json/json_outline.hpp). The refusal is the one the call would get if the
// whole text were read before anything is stored: a text that is no JSON anywhere is refused
// as such before a practice that cannot be read, and no practice is handed over after that.
Result<Nothing> read_streamed_practices(std::string_view call, std::string_view text,
                                        const PracticeSink& store);

// `import_contacts` storing each practice as its request's text is read.
void import_contacts_from_text(std::string_view name, std::string_view text, CallContext& context,
                               const Completion& done);

}  // namespace quorvel
