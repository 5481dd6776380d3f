#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "bridge/call_arguments.hpp"
#include "bridge/host_services.hpp"
#include "commands/db_state.hpp"
#include "export/export_summary.hpp"
#include "import/chosen_files.hpp"
#include "import/import_session.hpp"
#include "json/json_text.hpp"
#include "records/record_json.hpp"
#include "result/background.hpp"
#include "result/call_errors.hpp"

// How a row of the call table runs its call: its declared arguments are read, strictly and in
// order, then its handler is called with what it needs of the call's context and with them,
// and what the handler returns is answered as its kind says: a value at once, work off the
// main thread, an export for the host to write, a URL for the host to open.
namespace quorvel {

// What a call's handler may be handed besides its arguments, by the type of its first
// parameters: the database (`DbState&`), the import session, the files the host's chooser
// picked.
struct CallContext {
  HostServices& services;
  ImportSession& imports;
  DbState* state;
};

// One argument: its key, the strict reader of its JSON value and, for a key the page may
// leave out, the value it then stands for; without one, a missing key refuses the call.
template <typename T>
struct Argument {
  using Value = T;
  std::string_view key;
  Result<T> (*read)(const JsonValue&);
  Result<T> (*absent)() = nullptr;
};

// What a call does with keys it does not declare: a command ignores them, a host call
// refuses them.
enum class UnknownKeys : std::uint8_t { kIgnored, kRefused };

// One row of the call table.
struct CallRow {
  std::string_view name;
  UnknownKeys unknown_keys;
  std::span<const std::string_view> keys;
  void (*run)(std::string_view name, const CallArguments& args, CallContext& context,
              const Completion& done);
  // For a call whose one argument is a file's bytes: runs it with the bytes as they are.
  void (*run_with_bytes)(std::string_view name, std::string bytes, CallContext& context,
                         const Completion& done) = nullptr;
  // For a command that reads its argument text itself, storing as it reads: runs it with the
  // text as it came, while the database is open and working.
  void (*run_with_text)(std::string_view name, std::string_view text, CallContext& context,
                        const Completion& done) = nullptr;
};

namespace call_rows {

template <typename Part>
struct ContextPart;

template <>
struct ContextPart<DbState> {
  static Result<DbState*> get(std::string_view name, CallContext& context) {
    if (context.state == nullptr) {
      return Error{call_errors::state_missing(name)};
    }
    return context.state;
  }
};

template <>
struct ContextPart<ImportSession> {
  static Result<ImportSession*> get(std::string_view /*name*/, CallContext& context) {
    return &context.imports;
  }
};

template <>
struct ContextPart<ChosenFiles> {
  static Result<ChosenFiles*> get(std::string_view /*name*/, CallContext& context) {
    return static_cast<ChosenFiles*>(&context.services);
  }
};

template <typename T>
inline constexpr bool kIsOptional = false;
template <typename T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <typename T>
std::string answer_text(T&& value) {
  using Value = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<Value, JsonText>) {
    return std::move(value.text);
  } else if constexpr (kIsOptional<Value>) {
    return value ? answer_text(*std::forward<T>(value)) : std::string("null");
  } else {
    return to_json_text(value);
  }
}

template <typename T>
CallResult answer_of(Result<T> result) {
  if (!result) {
    return std::move(result).error();
  }
  return answer_text(*std::move(result));
}

inline Error unexpected_failure(std::string_view name, std::string_view what) {
  return {"command `" + std::string(name) + "` failed: " + std::string(what)};
}

template <typename T>
void deliver(std::string_view /*name*/, Result<T> result, CallContext& /*context*/,
             const Completion& done) {
  done(answer_of(std::move(result)));
}

// The work runs where the host runs slow work; it may touch nothing of the main thread's, and
// nothing may escape it there, where an exception would end the process.
template <typename Made, typename Answer>
void deliver(std::string_view name, Background<Made, Answer> job, CallContext& context,
             const Completion& done) {
  if constexpr (std::is_same_v<Made, Answer>) {
    if (!job.then) {
      context.services.run_in_background(
          [work = std::move(job.work), name = std::string(name)]() -> CallResult {
            try {
              return answer_of(work());
            } catch (const std::exception& error) {
              return unexpected_failure(name, error.what());
            }
          },
          done);
      return;
    }
  }
  auto made = std::make_shared<std::optional<Made>>();
  context.services.run_in_background(
      [work = std::move(job.work), made, name = std::string(name)]() -> CallResult {
        try {
          Result<Made> result = work();
          if (!result) {
            return std::move(result).error();
          }
          made->emplace(*std::move(result));
          return std::string();
        } catch (const std::exception& error) {
          return unexpected_failure(name, error.what());
        }
      },
      [then = std::move(job.then), made, done, name = std::string(name)](CallResult result) {
        if (!result) {
          return done(std::move(result));
        }
        try {
          done(answer_of(then(*std::move(*made))));
        } catch (const std::exception& error) {
          done(unexpected_failure(name, error.what()));
        }
      });
}

inline void deliver(std::string_view /*name*/, Result<ExportJob> job, CallContext& context,
                    const Completion& done) {
  if (!job) {
    return done(std::move(job).error());
  }
  context.services.save_export(job->suggested_name, std::move(job->write), done);
}

// A URL for the system's default handler; it has passed the opener's check.
struct UrlToOpen {
  std::string url;
};

inline void deliver(std::string_view /*name*/, Result<UrlToOpen> request, CallContext& context,
                    const Completion& done) {
  if (!request) {
    return done(std::move(request).error());
  }
  context.services.open_url(request->url, done);
}

// Calls `handler` with the parts of the context its first parameters name, then `arguments`.
template <typename Return, typename... Params, typename... Values>
void invoke(Return (*handler)(Params...), std::string_view name, CallContext& context,
            const Completion& done, Values&&... arguments) {
  constexpr std::size_t kParts = sizeof...(Params) - sizeof...(Values);
  using ParamList = std::tuple<Params...>;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    std::tuple<Result<std::remove_cvref_t<std::tuple_element_t<I, ParamList>>*>...> parts{
        ContextPart<std::remove_cvref_t<std::tuple_element_t<I, ParamList>>>::get(name,
                                                                                  context)...};
    std::optional<Error> refusal;
    [[maybe_unused]] const auto check = [&refusal](const auto& part) {
      if (!refusal && !part) {
        refusal = part.error();
      }
    };
    (check(std::get<I>(parts)), ...);
    if (refusal) {
      return done(*std::move(refusal));
    }
    deliver(name, handler(**std::get<I>(parts)..., std::forward<Values>(arguments)...), context,
            done);
  }
  (std::make_index_sequence<kParts>{});
}

// Reads the arguments in table order; the first missing or unreadable one refuses the call,
// so the handler never runs and no later argument is looked at.
template <auto Handler, const auto&... Arguments>
void run(std::string_view name, const CallArguments& args, CallContext& context,
         const Completion& done) {
  std::tuple<std::optional<typename std::remove_cvref_t<decltype(Arguments)>::Value>...> values;
  std::optional<Error> refusal;
  const bool all_read = [&]<std::size_t... I>(std::index_sequence<I...>) {
    [[maybe_unused]] const auto read_one = [&](const auto& argument, auto& slot) {
      auto value = argument.absent != nullptr && !args.find(argument.key)
                       ? argument.absent()
                       : read_argument(name, args, argument.key, argument.read);
      if (!value) {
        refusal = std::move(value).error();
        return false;
      }
      slot = *std::move(value);
      return true;
    };
    return (read_one(Arguments, std::get<I>(values)) && ...);
  }
  (std::index_sequence_for<decltype(Arguments)...>{});
  if (!all_read) {
    return done(*std::move(refusal));
  }
  std::apply([&](auto&... slot) { invoke(Handler, name, context, done, *std::move(slot)...); },
             values);
}

template <auto Handler>
void run_with_bytes(std::string_view name, std::string bytes, CallContext& context,
                    const Completion& done) {
  invoke(Handler, name, context, done, std::move(bytes));
}

template <const auto&... Arguments>
inline constexpr std::array<std::string_view, sizeof...(Arguments)> kKeys{Arguments.key...};

}  // namespace call_rows

// A command: its handler takes the database and its declared arguments; keys it does not
// declare are ignored.
template <auto Handler, const auto&... Arguments>
constexpr CallRow command(std::string_view name) {
  return {name, UnknownKeys::kIgnored, call_rows::kKeys<Arguments...>,
          call_rows::run<Handler, Arguments...>};
}

// A command that stores as it reads its argument text (`FromText`); `Handler` and `Arguments`
// read it whole where no database is open yet, to refuse it as any command is then.
template <auto Handler, auto FromText, const auto&... Arguments>
constexpr CallRow command_stored_as_read(std::string_view name) {
  return {name,
          UnknownKeys::kIgnored,
          call_rows::kKeys<Arguments...>,
          call_rows::run<Handler, Arguments...>,
          nullptr,
          FromText};
}

// A host call (`host.…`): keys it does not declare are refused.
template <auto Handler, const auto&... Arguments>
constexpr CallRow host_call(std::string_view name) {
  return {name, UnknownKeys::kRefused, call_rows::kKeys<Arguments...>,
          call_rows::run<Handler, Arguments...>};
}

// A host call whose one argument, a file's bytes, may also come as they are.
template <auto Handler, const auto& Bytes>
constexpr CallRow host_call_taking_bytes(std::string_view name) {
  return {name, UnknownKeys::kRefused, call_rows::kKeys<Bytes>, call_rows::run<Handler, Bytes>,
          call_rows::run_with_bytes<Handler>};
}

}  // namespace quorvel
