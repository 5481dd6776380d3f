#include "bridge/preview_calls.hpp"

#include <cstdint>
#include <exception>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "bridge/call_values.hpp"
#include "bridge/memory_release.hpp"
#include "csv/delimited_file.hpp"
#include "records/practice_with_contacts.hpp"
#include "records/record_reader.hpp"
#include "xlsx/limits.hpp"
#include "xlsx/workbook_reader.hpp"

namespace quorvel {

namespace {

using ReaderAnswer = std::function<Result<std::string>()>;

// Reads the file with `read` and its sheets into practices off the caller's thread; the
// preview is kept on the caller's thread once done, in place of the one before.
void preview_in_background(ReaderAnswer read, HostCallContext& context, const Completion& done) {
  auto sheets = std::make_shared<std::vector<SheetRead>>();
  SheetPreviews& previews = context.previews;
  context.services.run_in_background(
      [read = std::move(read), sheets]() -> CallResult {
        // This may run on a worker thread, where an escaping exception would end the process.
        try {
          Result<std::string> answer = read();
          if (!answer) {
            return std::move(answer).error();
          }
          Result<std::vector<SheetRead>> read_into_practices = read_sheets(*answer);
          if (!read_into_practices) {
            return std::move(read_into_practices).error();
          }
          *sheets = std::move(*read_into_practices);
          return std::string();
        } catch (const std::exception& error) {
          return Error{std::string("failed to read the file: ") + error.what()};
        }
      },
      [&previews, sheets, done](CallResult result) {
        if (!result) {
          return done(std::move(result));
        }
        done(previews.keep(std::move(*sheets)));
        // The reader's answer and the parse behind the kept sheets were many times their size.
        give_back_freed_memory();
      });
}

bool is_delimited(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& letter : extension) {
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  }
  return extension == ".csv" || extension == ".tsv";
}

// The file's bytes, refused past the most the reader would unpack from any file.
Result<std::string> read_whole_file(const std::filesystem::path& path) {
  const std::string shown = path.filename().string();
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) {
    return Error{"could not read " + shown + ": " + error.message()};
  }
  if (size > xlsx::kMaxUnpackedBytes) {
    return Error{"could not read " + shown + ": the file is larger than " +
                 std::to_string(xlsx::kMaxUnpackedBytes) + " bytes, the most the reader takes"};
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
    return Error{"could not read " + shown};
  }
  return bytes;
}

ReaderAnswer workbook_reader(std::string bytes) {
  return [bytes = std::move(bytes)]() { return read_workbook(bytes); };
}

ReaderAnswer delimited_reader(std::string bytes, std::string sheet) {
  return [bytes = std::move(bytes), sheet = std::move(sheet)]() {
    return read_delimited_file(bytes, sheet);
  };
}

// The kept sheets of the preview the call names, and the positions it asks for.
struct PreviewSheets {
  std::shared_ptr<const std::vector<SheetRead>> sheets;
  std::vector<std::size_t> positions;
};

Result<PreviewSheets> preview_sheets(std::string_view name, const CallArguments& args,
                                     const HostCallContext& context) {
  Result<std::int64_t> number = read_argument(name, args, "preview", read_integer);
  if (!number) {
    return std::move(number).error();
  }
  Result<std::vector<std::size_t>> positions = read_argument(name, args, "sheets", read_positions);
  if (!positions) {
    return std::move(positions).error();
  }
  Result<std::shared_ptr<const std::vector<SheetRead>>> sheets = context.previews.find(*number);
  if (!sheets) {
    return std::move(sheets).error();
  }
  return PreviewSheets{std::move(*sheets), std::move(*positions)};
}

void append_practices(std::string& out, const std::vector<PracticeWithContacts>& groups) {
  out += '[';
  for (std::size_t index = 0; index < groups.size(); ++index) {
    if (index > 0) {
      out += ',';
    }
    append_json(out, groups[index]);
  }
  out += ']';
}

}  // namespace

void preview_workbook_call(std::string_view name, const CallArguments& args,
                           HostCallContext& context, const Completion& done) {
  if (Result<Nothing> known = only_known_keys(name, args, {"data"}); !known) {
    return done(std::move(known).error());
  }
  Result<std::string> bytes = read_file_data(name, args);
  if (!bytes) {
    return done(std::move(bytes).error());
  }
  preview_workbook_bytes(std::move(*bytes), context, done);
}

void preview_workbook_bytes(std::string bytes, HostCallContext& context, const Completion& done) {
  preview_in_background(workbook_reader(std::move(bytes)), context, done);
}

void preview_delimited_call(std::string_view name, const CallArguments& args,
                            HostCallContext& context, const Completion& done) {
  if (Result<Nothing> known = only_known_keys(name, args, {"data", "sheet"}); !known) {
    return done(std::move(known).error());
  }
  Result<std::string> sheet = read_argument(name, args, "sheet", read_string);
  if (!sheet) {
    return done(std::move(sheet).error());
  }
  Result<std::string> bytes = read_file_data(name, args);
  if (!bytes) {
    return done(std::move(bytes).error());
  }
  preview_in_background(delimited_reader(std::move(*bytes), std::move(*sheet)), context, done);
}

void preview_chosen_file_call(std::string_view name, const CallArguments& args,
                              HostCallContext& context, const Completion& done) {
  if (Result<Nothing> known = only_known_keys(name, args, {"name", "sheet"}); !known) {
    return done(std::move(known).error());
  }
  Result<std::string> file_name = read_argument(name, args, "name", read_string);
  if (!file_name) {
    return done(std::move(file_name).error());
  }
  Result<std::string> sheet = read_argument(name, args, "sheet", read_string);
  if (!sheet) {
    return done(std::move(sheet).error());
  }
  // Only a file the user picked is read: the page names it, it never gives a path.
  const std::optional<std::filesystem::path> path = context.services.chosen_file(*file_name);
  if (!path) {
    return done(std::string("null"));
  }
  preview_in_background(
      [path = *path, sheet = std::move(*sheet)]() -> Result<std::string> {
        Result<std::string> bytes = read_whole_file(path);
        if (!bytes) {
          return std::move(bytes).error();
        }
        return is_delimited(path) ? read_delimited_file(*bytes, sheet) : read_workbook(*bytes);
      },
      context, done);
}

void preview_practices_call(std::string_view name, const CallArguments& args,
                            HostCallContext& context, const Completion& done) {
  if (Result<Nothing> known = only_known_keys(name, args, {"preview", "sheets"}); !known) {
    return done(std::move(known).error());
  }
  Result<PreviewSheets> asked = preview_sheets(name, args, context);
  if (!asked) {
    return done(std::move(asked).error());
  }
  Result<std::vector<PracticeWithContacts>> groups = practices_of(*asked->sheets, asked->positions);
  if (!groups) {
    return done(std::move(groups).error());
  }
  std::string out;
  append_practices(out, *groups);
  done(std::move(out));
}

void preview_import_arguments_call(std::string_view name, const CallArguments& args,
                                   HostCallContext& context, const Completion& done) {
  if (Result<Nothing> known = only_known_keys(name, args, {"preview", "sheets", "stored_names"});
      !known) {
    return done(std::move(known).error());
  }
  Result<PreviewSheets> asked = preview_sheets(name, args, context);
  if (!asked) {
    return done(std::move(asked).error());
  }
  Result<std::vector<std::string>> stored = read_argument(name, args, "stored_names", read_texts);
  if (!stored) {
    return done(std::move(stored).error());
  }
  Result<std::vector<PracticeWithContacts>> groups = practices_of(*asked->sheets, asked->positions);
  if (!groups) {
    return done(std::move(groups).error());
  }
  const std::vector<PracticeWithContacts> fresh = groups_not_stored(std::move(*groups), *stored);
  if (fresh.empty()) {
    return done(std::string("null"));
  }
  std::string out = "{\"practices\":";
  append_practices(out, fresh);
  out += '}';
  done(std::move(out));
}

void close_preview_call(std::string_view name, const CallArguments& args, HostCallContext& context,
                        const Completion& done) {
  if (Result<Nothing> known = only_known_keys(name, args, {"preview"}); !known) {
    return done(std::move(known).error());
  }
  Result<std::int64_t> number = read_argument(name, args, "preview", read_integer);
  if (!number) {
    return done(std::move(number).error());
  }
  context.previews.close(*number);
  done(std::string("null"));
  give_back_freed_memory();
}

}  // namespace quorvel
