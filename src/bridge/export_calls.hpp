#pragma once

#include "bridge/host_call_context.hpp"

namespace quorvel {

// host.export_workbook {}: every practice and contact as a workbook the import reads back.
void export_workbook_call(std::string_view name, const CallArguments& args,
                          HostCallContext& context, const Completion& done);
// host.export_selection_workbook {"ids": [contact id, …]}: those contacts, each under its
// practice, as the same workbook.
void export_selection_workbook_call(std::string_view name, const CallArguments& args,
                                    HostCallContext& context, const Completion& done);
// host.export_csv {"ids": [contact id, …]}: those contacts, in that order, as CSV.
void export_csv_call(std::string_view name, const CallArguments& args, HostCallContext& context,
                     const Completion& done);

}  // namespace quorvel
