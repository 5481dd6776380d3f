/*
 * Serves the import's preview in two stages. The opening calls take a file, read its sheets into
 * practices in a background job and put them in the shared previews object, whose answer goes to
 * the page. Later calls name a kept preview by its number to get the practices of chosen sheets or
 * the arguments of an import, and a last one closes it. A preview must therefore be opened before
 * the other calls can use it. Each step that fails ends the call with its error.
 */
#include "bridge/preview_calls.hpp"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "bridge/call_values.hpp"
#include "bridge/memory_release.hpp"
#include "bridge/preview_pipeline.hpp"
#include "csv/delimited_file.hpp"
#include "files/file_bytes.hpp"
#include "records/practice_with_contacts.hpp"
#include "records/record_reader.hpp"
#include "xlsx/limits.hpp"
#include "xlsx/workbook_reader.hpp"

namespace quorvel {

namespace {

using SheetsRead = std::function<Result<std::vector<PreviewedSheet>>()>;

// Reads the file's sheets into practices with `read` off the caller's thread; the preview is
// kept on the caller's thread once done, in place of the one before.
void preview_in_background(SheetsRead read, HostCallContext& context, const Completion& done) {
  // The job can return only a CallResult, so the sheets travel to the completion through this
  // shared vector: the job fills it, and the completion empties it once the job's result has
  // arrived.
  auto sheets = std::make_shared<std::vector<PreviewedSheet>>();
  // The completion captures the previews object itself, because the context belongs to the call
  // and may be gone when the job ends. The previews object must outlive the job.
  SheetPreviews& previews = context.previews;
  context.services.run_in_background(
      [read = std::move(read), sheets]() -> CallResult {
        // This may run on a worker thread, where an escaping exception would end the process.
        try {
          Result<std::vector<PreviewedSheet>> read_into_practices = read();
          if (!read_into_practices) {
            return std::move(read_into_practices).error();
          }
          *sheets = std::move(*read_into_practices);
          // The empty text only says that the job succeeded. It never reaches the page, because
          // the completion answers with what keep returns.
          return std::string();
        } catch (const std::exception& error) {
          return Error{std::string("failed to read the file: ") + error.what()};
        }
      },
      [&previews, sheets, done](CallResult result) {
        // A failed read leaves here without touching the previews, so one kept earlier stays as it
        // was.
        if (!result) {
          return done(std::move(result));
        }
        done(previews.keep(std::move(*sheets)));
      });
}

bool is_delimited(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& letter : extension) {
    // tolower takes only values in the range of unsigned char, so a char that is negative, as in a
    // name with non-ASCII letters, has to be cast first.
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  }
  // Contacts.CSV becomes .csv and matches. Any other extension, or none, sends the file to the
  // workbook reader.
  return extension == ".csv" || extension == ".tsv";
}

// A CSV or TSV file's one sheet. The reader's answer holds exactly one sheet's object:
// {"sheets":[OBJECT]}.
Result<std::vector<PreviewedSheet>> delimited_sheets(std::string_view bytes,
                                                     std::string_view sheet) {
  Result<std::string> answer = read_delimited_file(bytes, sheet);
  if (!answer) {
    return std::move(answer).error();
  }
  // Both texts must match the reader's answer byte for byte: a space after the colon, for
  // instance, would lead to the refusal below.
  constexpr std::string_view kBefore = R"({"sheets":[)";
  constexpr std::string_view kAfter = "]}";
  const std::string_view text = *answer;
  if (!text.starts_with(kBefore) || !text.ends_with(kAfter)) {
    return Error{"the file reader's answer is not one sheet"};
  }
  PreviewBuilder preview;
  // The first text has 11 characters and the second 2, so an answer of 20 characters leaves an
  // object of 7. The two cannot overlap, as one ends in [ and the other begins with ], so the
  // length never falls below zero.
  if (Result<Nothing> added = preview.add(
          std::string(text.substr(kBefore.size(), text.size() - kBefore.size() - kAfter.size())));
      !added) {
    return std::move(added).error();
  }
  return preview.take();
}

SheetsRead workbook_reader(std::string bytes) {
  // The returned function owns the bytes, because it runs later, when the caller's string may be
  // gone.
  return [bytes = std::move(bytes)]() { return preview_workbook_sheets(bytes); };
}

SheetsRead delimited_reader(std::string bytes, std::string sheet) {
  return [bytes = std::move(bytes), sheet = std::move(sheet)]() {
    return delimited_sheets(bytes, sheet);
  };
}

// The kept sheets of the preview the call names, and the positions it asks for.
struct PreviewSheets {
  // Shared ownership keeps the sheets alive for the call that is using them, even if their preview
  // is closed or replaced.
  std::shared_ptr<const std::vector<PreviewedSheet>> sheets;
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
  // Both arguments are read before the preview is looked up, so a malformed call is refused for
  // its form, whether or not its preview is still kept.
  Result<std::shared_ptr<const std::vector<PreviewedSheet>>> sheets =
      context.previews.find(*number);
  if (!sheets) {
    return std::move(sheets).error();
  }
  return PreviewSheets{std::move(*sheets), std::move(*positions)};
}

// Appends to the given text, so the array can stand alone or inside an object. A comma goes before
// each group but the first, and no groups give [].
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

// Decoded Base64 and raw bytes meet here, so both are previewed in the same way.
void preview_workbook_bytes(std::string bytes, HostCallContext& context, const Completion& done) {
  preview_in_background(workbook_reader(std::move(bytes)), context, done);
}

void preview_delimited_call(std::string_view name, const CallArguments& args,
                            HostCallContext& context, const Completion& done) {
  Result<DelimitedArguments> file = read_delimited_arguments(name, args);
  if (!file) {
    return done(std::move(file).error());
  }
  preview_in_background(delimited_reader(std::move(file->bytes), std::move(file->sheet)), context,
                        done);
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
  // A name that matches no chosen file is not an error: the answer is the JSON text null, and no
  // job is started.
  if (!path) {
    return done(std::string("null"));
  }
  // The job gets the path and not the contents. The file is read inside it, and a failed read
  // comes back as the job's refusal.
  preview_in_background(
      [path = *path, sheet = std::move(*sheet)]() -> Result<std::vector<PreviewedSheet>> {
        // No file the reader takes is larger than what it would unpack from any file.
        Result<files::FileBytes> file = files::FileBytes::read(path, xlsx::kMaxUnpackedBytes);
        if (!file) {
          return std::move(file).error();
        }
        // The sheet name is used only for a CSV or TSV file, yet the call must give it for a
        // workbook too, since it is read before the path is known.
        return is_delimited(path) ? delimited_sheets(file->bytes(), sheet)
                                  : preview_workbook_sheets(file->bytes());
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
  // With no groups left, the answer is null and not an object with an empty list, so the page can
  // tell from it that there is nothing to import.
  if (fresh.empty()) {
    return done(std::string("null"));
  }
  // The object has the one key that import_contacts reads in the command table, so its text can
  // serve as that command's arguments.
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
  // The answer is null for whatever number was given, as nothing that close might report is looked
  // at.
  context.previews.close(*number);
  // The answer is handed over before the memory is given back, so the trimming does not delay it.
  done(std::string("null"));
  // What reading the file took, and the kept sheets, were many times the file's size.
  give_back_freed_memory();
}

}  // namespace quorvel
