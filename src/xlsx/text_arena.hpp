#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::xlsx {

// Many short texts in one buffer: a workbook can hold millions of them, and a string object
// each would cost more than the text itself.
class TextArena {
 public:
  // The text being built; `finish_entry` closes it.
  std::string& open_entry() { return chars_; }
  void finish_entry() { ends_.push_back(chars_.size()); }

  [[nodiscard]] std::size_t size() const { return ends_.size(); }
  [[nodiscard]] std::string_view at(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(chars_).substr(begin, ends_[index] - begin);
  }

 private:
  std::string chars_;
  std::vector<std::size_t> ends_;
};

}  // namespace quorvel::xlsx
