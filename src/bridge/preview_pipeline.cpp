#include "bridge/preview_pipeline.hpp"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "xlsx/workbook_reader.hpp"

namespace quorvel {

namespace {

// The sheets the reader has written, waiting to be read into practices.
class SheetHandOver {
 public:
  void put(std::string sheet) {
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
  std::optional<std::string> take() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_.empty() || closed_; });
    if (waiting_.empty()) {
      return std::nullopt;
    }
    std::string sheet = std::move(waiting_.front());
    waiting_.pop_front();
    return sheet;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> waiting_;
  bool closed_ = false;
};

// Reads every sheet handed over into `preview`; the first failure is kept, and the sheets
// after it are only taken. Nothing escapes the thread it runs on.
void read_handed_over(SheetHandOver& hand_over, PreviewBuilder& preview,
                      std::optional<Error>& failure) {
  while (std::optional<std::string> sheet = hand_over.take()) {
    if (failure) {
      continue;
    }
    try {
      if (Result<Nothing> added = preview.add(std::move(*sheet)); !added) {
        failure = std::move(added).error();
      }
    } catch (const std::exception& error) {
      failure = Error{std::string("failed to read the file: ") + error.what()};
    }
  }
}

}  // namespace

Result<std::vector<PreviewedSheet>> preview_workbook_sheets(std::string_view bytes) {
  SheetHandOver hand_over;
  PreviewBuilder preview;
  std::optional<Error> failure;  // the reading thread's, looked at once it has ended
  std::thread reading([&] { read_handed_over(hand_over, preview, failure); });
  Result<Nothing> read = Nothing{};
  try {
    read = read_workbook_sheets(
        bytes, [&hand_over](std::string_view sheet) { hand_over.put(std::string(sheet)); });
  } catch (...) {
    hand_over.close();
    reading.join();
    throw;
  }
  hand_over.close();
  reading.join();
  if (!read) {
    return std::move(read).error();
  }
  if (failure) {
    return *std::move(failure);
  }
  return preview.take();
}

}  // namespace quorvel
