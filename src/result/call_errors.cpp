#include "result/call_errors.hpp"

namespace quorvel::call_errors {

namespace {

std::string quoted(std::string_view text) {
  std::string out = "`";
  out += text;
  out += '`';
  return out;
}

}  // namespace

std::string not_found(std::string_view name) { return "command " + quoted(name) + " not found"; }

std::string state_missing(std::string_view command) {
  return "state " + quoted("state") + " is not available for command " + quoted(command) +
         ": the database is not open yet";
}

std::string unreadable_arguments(std::string_view name, std::string_view reason) {
  return "invalid args for command " + quoted(name) + ": " + std::string(reason);
}

std::string missing_key(std::string_view name, std::string_view key) {
  return "invalid args " + quoted(key) + " for command " + quoted(name) +
         ": missing required key " + std::string(key);
}

std::string invalid_value(std::string_view name, std::string_view key, std::string_view reason) {
  return "invalid args " + quoted(key) + " for command " + quoted(name) + ": " +
         std::string(reason);
}

std::string bytes_not_taken(std::string_view name) {
  return "command " + quoted(name) + " does not take a file's bytes";
}

std::string open_failed(std::string_view reason) {
  return "failed to open the URL: " + std::string(reason);
}

}  // namespace quorvel::call_errors
