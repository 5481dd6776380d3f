#pragma once

#include <string>
#include <string_view>

#include "bridge/host_call_context.hpp"

namespace quorvel {

// The import dialog's preview: a chosen file's sheets are read and kept by the back end
// (SheetPreviews), and the page asks for what it shows.

// host.preview_workbook {data}: a workbook's bytes in Base64.
void preview_workbook_call(std::string_view name, const CallArguments& args,
                           HostCallContext& context, const Completion& done);

// The same call with the workbook's bytes as they are.
void preview_workbook_bytes(std::string bytes, HostCallContext& context, const Completion& done);

// host.preview_delimited {data, sheet}: a CSV or TSV file, one sheet named `sheet`.
void preview_delimited_call(std::string_view name, const CallArguments& args,
                            HostCallContext& context, const Completion& done);

// host.preview_chosen_file {name, sheet}: the file of that name that the user picked in the
// program's own file chooser, read by the back end from where it lies; null when the host has
// no such file, and the page sends the bytes instead.
void preview_chosen_file_call(std::string_view name, const CallArguments& args,
                              HostCallContext& context, const Completion& done);

// host.preview_practices {preview, sheets}: the practices of those sheets, in that order.
void preview_practices_call(std::string_view name, const CallArguments& args,
                            HostCallContext& context, const Completion& done);

// host.preview_import_arguments {preview, sheets, stored_names}: import_contacts' argument
// object for those sheets' practices whose names are not stored, or null when none is new.
void preview_import_arguments_call(std::string_view name, const CallArguments& args,
                                   HostCallContext& context, const Completion& done);

// host.close_preview {preview}: the dialog closed; the sheets are let go.
void close_preview_call(std::string_view name, const CallArguments& args, HostCallContext& context,
                        const Completion& done);

}  // namespace quorvel
