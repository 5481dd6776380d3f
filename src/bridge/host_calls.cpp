#include "bridge/host_calls.hpp"

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "bridge/base64.hpp"
#include "bridge/call_arguments.hpp"
#include "bridge/call_errors.hpp"
#include "services/open_url_check.hpp"
#include "services/workbook_reader.hpp"

namespace quorvel {

namespace {

constexpr std::string_view kOpenUrl = "host.open_url";
constexpr std::string_view kReadWorkbook = "host.read_workbook";

// Index 0: the text; index 1: why the value is no text.
using TextResult = std::variant<std::string, std::string>;

TextResult read_text(const nlohmann::json& value) {
  if (!value.is_string()) {
    return TextResult(std::in_place_index<1>,
                      std::string("invalid type: ") + value.type_name() + ", expected a string");
  }
  return TextResult(std::in_place_index<0>, value.get<std::string>());
}

void open_url(const nlohmann::json& args, HostServices& services, const Completion& done) {
  TextResult url = read_argument(kOpenUrl, args, "path", read_text);
  if (url.index() == 1) {
    return done({false, std::get<1>(std::move(url))});
  }
  // Opening with a chosen program would let the page start any program on the system.
  if (args.contains("with")) {
    return done({false, call_errors::invalid_value(
                            kOpenUrl, "with",
                            "opening with a chosen program is not supported; leave `with` out")});
  }
  const std::string& path = std::get<0>(url);
  if (!url_allowed(path)) {
    return done({false, call_errors::invalid_value(
                            kOpenUrl, "path",
                            "the URL is not allowed: it must begin with mailto:, tel:, http:// or "
                            "https://, then a letter, digit or underscore and at least one more "
                            "character")});
  }
  services.open_url(path, done);
}

void read_workbook_data(const nlohmann::json& args, HostServices& services,
                        const Completion& done) {
  TextResult data = read_argument(kReadWorkbook, args, "data", read_text);
  if (data.index() == 1) {
    return done({false, std::get<1>(std::move(data))});
  }
  std::optional<std::string> bytes = decode_base64(std::get<0>(data));
  if (!bytes) {
    return done(
        {false, call_errors::invalid_value(kReadWorkbook, "data", "not valid Base64 text")});
  }
  services.run_in_background(
      [bytes = std::move(*bytes)] {
        // This may run on a worker thread, where an escaping exception would end the process.
        try {
          WorkbookReadResult result = read_workbook(bytes);
          return Outcome{result.ok, std::move(result.text)};
        } catch (const std::exception& error) {
          return Outcome{false, std::string("failed to read the workbook: ") + error.what()};
        }
      },
      done);
}

}  // namespace

void call_host_service(std::string_view name, std::string_view args_json, HostServices& services,
                       const Completion& done) {
  const bool granted = name == kOpenUrl || name == kReadWorkbook;
  if (!granted) {
    return done({false, call_errors::not_found(name)});
  }
  auto args = parse_arguments(name, args_json);
  if (const auto* refusal = std::get_if<std::string>(&args)) {
    return done({false, *refusal});
  }
  const auto& object = std::get<nlohmann::json>(args);
  if (name == kOpenUrl) {
    return open_url(object, services, done);
  }
  read_workbook_data(object, services, done);
}

}  // namespace quorvel
