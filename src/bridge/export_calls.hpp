#pragma once

#include "bridge/host_call_context.hpp"

namespace quorvel {

// host.export_workbook {}: every practice and contact as a workbook the import reads back.
void export_workbook_call(std::string_view name, const CallArguments& args,
                          HostCallContext& context, const Completion& done);
// host.export_csv {"ids": [contact id, …]}: those contacts, in that order, as CSV.
void export_csv_call(std::string_view name, const CallArguments& args, HostCallContext& context,
                     const Completion& done);
// host.export_timeline_csv {"practice_ids": [practice id, …]}: those practices' timelines, in
// that order, as CSV.
void export_timeline_csv_call(std::string_view name, const CallArguments& args,
                              HostCallContext& context, const Completion& done);
// host.export_calendar {"today": date}: the visits planned for the four weeks from today as
// an iCalendar file.
void export_calendar_call(std::string_view name, const CallArguments& args,
                          HostCallContext& context, const Completion& done);

}  // namespace quorvel
