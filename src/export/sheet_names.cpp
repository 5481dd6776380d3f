/*
 * Makes a category into a sheet name that is not yet used. allowed replaces, shortens and trims
 * the text, then sheet_name_for tries it and numbered variants until one is absent from the
 * caller's set, which holds folded names and has to be the same set for all sheets of a workbook.
 */
#include "export/sheet_names.hpp"

#include <glib.h>

#include <memory>
#include <string_view>

namespace quorvel {

namespace {

constexpr long kMaxSheetNameCharacters = 31;
constexpr std::string_view kForbidden = "[]:*?/\\";

std::string folded(const std::string& name) {
  std::unique_ptr<gchar, decltype(&g_free)> text(
      g_utf8_casefold(name.c_str(), static_cast<gssize>(name.size())), g_free);
  return text.get();
}

// At most `characters` characters of `name`, cut between characters.
std::string cut(const std::string& name, long characters) {
  if (g_utf8_strlen(name.c_str(), static_cast<gssize>(name.size())) <= characters) {
    return name;
  }
  const char* end = g_utf8_offset_to_pointer(name.c_str(), characters);
  return {name.c_str(), static_cast<std::size_t>(end - name.c_str())};
}

std::string allowed(const std::string& category) {
  std::string name;
  // Text that is not UTF-8 would make the workbook unreadable.
  std::unique_ptr<gchar, decltype(&g_free)> valid(
      g_utf8_make_valid(category.c_str(), static_cast<gssize>(category.size())), g_free);
  // Going byte by byte works in UTF-8: the forbidden characters are ASCII and never occur inside a
  // longer sequence.
  for (const char character : std::string_view(valid.get())) {
    name += kForbidden.find(character) == std::string_view::npos ? character : '_';
  }
  name = cut(name, kMaxSheetNameCharacters);
  // Trimmed after the cut, since cutting can leave an apostrophe at the new end.
  while (!name.empty() && name.front() == '\'') {
    name.erase(0, 1);
  }
  while (!name.empty() && name.back() == '\'') {
    name.pop_back();
  }
  return name.empty() ? "Uncategorized" : name;
}

}  // namespace

std::string sheet_name_for(const std::string& category, std::set<std::string>& taken) {
  const std::string base = allowed(category);
  std::string name = base;
  for (int next = 2; taken.contains(folded(name)); ++next) {
    const std::string suffix = " (" + std::to_string(next) + ")";
    // Cut from the base each time, so suffixes do not pile up: a 31-character base keeps 27 before
    // " (2)" and 26 before " (10)".
    name = cut(base, kMaxSheetNameCharacters - static_cast<long>(suffix.size())) + suffix;
  }
  taken.insert(folded(name));
  return name;
}

}  // namespace quorvel
