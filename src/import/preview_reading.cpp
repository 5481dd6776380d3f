#include "import/preview_reading.hpp"

#include <cctype>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "csv/delimited_file.hpp"
#include "files/file_bytes.hpp"
#include "xlsx/limits.hpp"
#include "xlsx/workbook_reader.hpp"

namespace quorvel {

namespace {

// The sheets the reader has read, waiting to be counted.
class SheetHandOver {
 public:
  void put(Sheet sheet) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      waiting_.push_back(std::move(sheet));
    }
    changed_.notify_one();
  }

  // No sheet comes after those handed over.
  void close() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      closed_ = true;
    }
    changed_.notify_one();
  }

  // The next sheet, waiting for it; nothing once every sheet was taken and no more comes.
  std::optional<Sheet> take() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_.empty() || closed_; });
    if (waiting_.empty()) {
      return std::nullopt;
    }
    Sheet sheet = std::move(waiting_.front());
    waiting_.pop_front();
    return sheet;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Sheet> waiting_;
  bool closed_ = false;
};

// Counts every sheet handed over into `sheets`; the first failure is kept, and the sheets
// after it are only taken. Nothing escapes the thread it runs on.
void count_handed_over(SheetHandOver& hand_over, std::vector<PreviewedSheet>& sheets,
                       std::optional<Error>& failure) {
  while (std::optional<Sheet> sheet = hand_over.take()) {
    if (failure) {
      continue;
    }
    try {
      sheets.push_back(previewed(*std::move(sheet)));
    } catch (const std::exception& error) {
      failure = Error{std::string("failed to read the file: ") + error.what()};
    }
  }
}

bool is_delimited(const std::filesystem::path& path) {
  std::string extension = path.extension().string();
  for (char& letter : extension) {
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  }
  return extension == ".csv" || extension == ".tsv";
}

}  // namespace

Result<std::vector<PreviewedSheet>> preview_workbook_sheets(std::string_view bytes) {
  SheetHandOver hand_over;
  std::vector<PreviewedSheet> sheets;
  std::optional<Error> failure;  // the counting thread's, looked at once it has ended
  std::thread counting([&] { count_handed_over(hand_over, sheets, failure); });
  Result<Nothing> read = Nothing{};
  try {
    read =
        read_workbook_sheets(bytes, [&hand_over](Sheet sheet) { hand_over.put(std::move(sheet)); });
  } catch (...) {
    hand_over.close();
    counting.join();
    throw;
  }
  hand_over.close();
  counting.join();
  if (!read) {
    return std::move(read).error();
  }
  if (failure) {
    return *std::move(failure);
  }
  return sheets;
}

Result<std::vector<PreviewedSheet>> preview_delimited_sheet(std::string_view bytes,
                                                            std::string_view sheet) {
  Result<Sheet> read = read_delimited_sheet(bytes, sheet);
  if (!read) {
    return std::move(read).error();
  }
  std::vector<PreviewedSheet> sheets;
  sheets.push_back(previewed(*std::move(read)));
  return sheets;
}

Result<std::vector<PreviewedSheet>> preview_file(const std::filesystem::path& path,
                                                 std::string_view sheet) {
  // No file the reader takes is larger than what it would unpack from any file.
  Result<files::FileBytes> file = files::FileBytes::read(path, xlsx::kMaxUnpackedBytes);
  if (!file) {
    return std::move(file).error();
  }
  return is_delimited(path) ? preview_delimited_sheet(file->bytes(), sheet)
                            : preview_workbook_sheets(file->bytes());
}

}  // namespace quorvel
