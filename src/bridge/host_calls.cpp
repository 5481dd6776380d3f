#include "bridge/host_calls.hpp"

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "bridge/base64.hpp"
#include "bridge/call_arguments.hpp"
#include "bridge/call_errors.hpp"
#include "bridge/open_url_check.hpp"
#include "xlsx/workbook_reader.hpp"

namespace quorvel {

namespace {

constexpr std::string_view kOpenUrl = "host.open_url";
constexpr std::string_view kReadWorkbook = "host.read_workbook";

Result<std::string> read_text(const nlohmann::json& value) {
  if (!value.is_string()) {
    return Error{std::string("invalid type: ") + value.type_name() + ", expected a string"};
  }
  return value.get<std::string>();
}

void open_url(const nlohmann::json& args, HostServices& services, const Completion& done) {
  Result<std::string> url = read_argument(kOpenUrl, args, "path", read_text);
  if (!url) {
    return done(std::move(url).error());
  }
  // Opening with a chosen program would let the page start any program on the system.
  if (args.contains("with")) {
    return done(Error{call_errors::invalid_value(
        kOpenUrl, "with", "opening with a chosen program is not supported; leave `with` out")});
  }
  if (!url_allowed(*url)) {
    return done(Error{call_errors::invalid_value(
        kOpenUrl, "path",
        "the URL is not allowed: it must begin with mailto:, tel:, http:// or https://, then a "
        "letter, digit or underscore and at least one more character")});
  }
  services.open_url(*url, done);
}

void read_workbook_bytes(std::string bytes, HostServices& services, const Completion& done) {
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

void read_workbook_data(const nlohmann::json& args, HostServices& services,
                        const Completion& done) {
  Result<std::string> data = read_argument(kReadWorkbook, args, "data", read_text);
  if (!data) {
    return done(std::move(data).error());
  }
  std::optional<std::string> bytes = decode_base64(*data);
  if (!bytes) {
    return done(Error{call_errors::invalid_value(kReadWorkbook, "data", "not valid Base64 text")});
  }
  read_workbook_bytes(std::move(*bytes), services, done);
}

}  // namespace

void call_host_service(std::string_view name, std::string_view args_json, HostServices& services,
                       const Completion& done) {
  const bool granted = name == kOpenUrl || name == kReadWorkbook;
  if (!granted) {
    return done(Error{call_errors::not_found(name)});
  }
  Result<nlohmann::json> args = parse_arguments(name, args_json);
  if (!args) {
    return done(std::move(args).error());
  }
  if (name == kOpenUrl) {
    return open_url(*args, services, done);
  }
  read_workbook_data(*args, services, done);
}

void call_host_service_with_bytes(std::string_view name, std::string bytes, HostServices& services,
                                  const Completion& done) {
  if (name != kReadWorkbook) {
    return done(Error{call_errors::bytes_not_taken(name)});
  }
  read_workbook_bytes(std::move(bytes), services, done);
}

}  // namespace quorvel
