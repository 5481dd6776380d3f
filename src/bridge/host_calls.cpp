#include "bridge/host_calls.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "bridge/backup_calls.hpp"
#include "bridge/call_arguments.hpp"
#include "bridge/call_errors.hpp"
#include "bridge/call_values.hpp"
#include "bridge/export_calls.hpp"
#include "bridge/open_url_check.hpp"
#include "bridge/preview_calls.hpp"
#include "csv/delimited_file.hpp"
#include "xlsx/workbook_reader.hpp"

namespace quorvel {

namespace {

// These two names are constants because the table and the entry for raw bytes both use them and
// must agree.
constexpr std::string_view kReadWorkbook = "host.read_workbook";
constexpr std::string_view kPreviewWorkbook = "host.preview_workbook";

void open_url_call(std::string_view name, const CallArguments& args, HostCallContext& context,
                   const Completion& done) {
  Result<std::string> url = read_argument(name, args, "path", read_string);
  if (!url) {
    return done(std::move(url).error());
  }
  // Opening with a chosen program would let the page start any program on the system.
  if (args.find("with")) {
    return done(Error{call_errors::invalid_value(
        name, "with", "opening with a chosen program is not supported; leave `with` out")});
  }
  // One more character must follow the first letter: mailto:ab passes, while mailto:a is refused.
  if (!url_allowed(*url)) {
    return done(Error{call_errors::invalid_value(
        name, "path",
        "the URL is not allowed: it must begin with mailto:, tel:, http:// or https://, then a "
        "letter, digit or underscore and at least one more character")});
  }
  context.services.open_url(*url, done);
}

// Reads a workbook in the background, whether its bytes came as Base64 or as a raw body.
void read_workbook_bytes(std::string bytes, HostServices& services, const Completion& done) {
  // The bytes move into the job, so the workbook can still be read when the caller's string is
  // gone.
  services.run_in_background(
      [bytes = std::move(bytes)]() -> CallResult {
        // This may run on a worker thread, where an escaping exception would end the process.
        try {
          return read_workbook(bytes);
        } catch (const std::exception& error) {
          return Error{std::string("failed to read the workbook: ") + error.what()};
        }
      },
      done);
}

void read_workbook_call(std::string_view name, const CallArguments& args, HostCallContext& context,
                        const Completion& done) {
  // Text that is not valid Base64 is refused here, before a background job is started.
  Result<std::string> bytes = read_file_data(name, args);
  if (!bytes) {
    return done(std::move(bytes).error());
  }
  read_workbook_bytes(std::move(*bytes), context.services, done);
}

// A CSV or TSV file, read as a workbook of one sheet named `sheet` (the file's name).
void read_delimited_call(std::string_view name, const CallArguments& args, HostCallContext& context,
                         const Completion& done) {
  Result<DelimitedArguments> file = read_delimited_arguments(name, args);
  if (!file) {
    return done(std::move(file).error());
  }
  // The job takes both the bytes and the sheet name with it, as this function's variables do not
  // outlive the call.
  context.services.run_in_background(
      [file = std::move(*file)]() -> CallResult {
        return read_delimited_file(file.bytes, file.sheet);
      },
      done);
}

// A row holds the full name, prefix included. Names are compared exactly, so host.Open_url would
// not be found.
struct HostCall {
  std::string_view name;
  HostCallHandler handler;
};

// Every host service the page may call; any other name is refused.
constexpr std::array<HostCall, 17> kHostCalls{{
    {"host.open_url", open_url_call},
    {kReadWorkbook, read_workbook_call},
    {"host.read_delimited", read_delimited_call},
    {kPreviewWorkbook, preview_workbook_call},
    {"host.preview_delimited", preview_delimited_call},
    {"host.preview_chosen_file", preview_chosen_file_call},
    {"host.preview_practices", preview_practices_call},
    {"host.preview_import_arguments", preview_import_arguments_call},
    {"host.close_preview", close_preview_call},
    {"host.back_up_if_due", back_up_if_due_call},
    {"host.back_up_now", back_up_now_call},
    {"host.list_backups", list_backups_call},
    {"host.restore_backup", restore_backup_call},
    {"host.export_workbook", export_workbook_call},
    {"host.export_csv", export_csv_call},
    {"host.export_timeline_csv", export_timeline_csv_call},
    {"host.export_calendar", export_calendar_call},
}};

}  // namespace

void call_host_service(std::string_view name, std::string_view args_json, HostCallContext context,
                       const Completion& done) {
  const auto* call = std::find_if(kHostCalls.begin(), kHostCalls.end(),
                                  [name](const HostCall& entry) { return entry.name == name; });
  // The name is checked before the arguments, so an unknown call with broken JSON is reported as
  // not found, not as unreadable.
  if (call == kHostCalls.end()) {
    return done(Error{call_errors::not_found(name)});
  }
  Result<CallArguments> args = parse_arguments(name, args_json);
  if (!args) {
    return done(std::move(args).error());
  }
  // The context is this function's own copy and the arguments are a local variable, and the
  // handler gets references to both. Work that outlasts the call must therefore capture what it
  // needs from them, such as the services or the previews object, and not the context or the
  // arguments themselves.
  call->handler(name, *args, context, done);
}

void call_host_service_with_bytes(std::string_view name, std::string bytes, HostCallContext context,
                                  const Completion& done) {
  if (name == kReadWorkbook) {
    return read_workbook_bytes(std::move(bytes), context.services, done);
  }
  if (name == kPreviewWorkbook) {
    return preview_workbook_bytes(std::move(bytes), context, done);
  }
  // Names are not looked up in the table here, so host.open_url gets the same refusal as a name
  // that does not exist.
  done(Error{call_errors::bytes_not_taken(name)});
}

}  // namespace quorvel
