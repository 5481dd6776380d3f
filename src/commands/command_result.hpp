#pragma once

#include <string>
#include <utility>
#include <variant>

namespace quorvel {

// What a command hands back: its value, or the one error text the caller sees.
struct CommandError {
  std::string message;
};

// The value of commands that return nothing (written as JSON null).
using Nothing = std::monostate;

template <typename T>
using CommandResult = std::variant<T, CommandError>;

template <typename T>
[[nodiscard]] bool succeeded(const CommandResult<T>& result) {
  return std::holds_alternative<T>(result);
}

}  // namespace quorvel
