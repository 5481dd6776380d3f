#include "vcard/content_lines.hpp"

#include <algorithm>
#include <cctype>

namespace quorvel::vcard {

namespace {

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& letter : out) {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  }
  return out;
}

bool contains_upper(std::string_view text, std::string_view word) {
  return upper(text).find(word) != std::string::npos;
}

// The next physical line from `at`, without its line break; `at` moves past the break.
std::string_view next_line(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
  at = end;
  if (at < text.size() && text[at] == '\r') {
    ++at;
  }
  if (at < text.size() && text[at] == '\n') {
    ++at;
  }
  return text.substr(start, end - start);
}

// Where the first of `stops` stands outside double quotes, or npos.
std::size_t find_unquoted(std::string_view text, std::string_view stops, std::size_t from = 0) {
  bool quoted = false;
  for (std::size_t at = from; at < text.size(); ++at) {
    if (text[at] == '"') {
      quoted = !quoted;
    } else if (!quoted && stops.find(text[at]) != std::string_view::npos) {
      return at;
    }
  }
  return std::string_view::npos;
}

std::string_view unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The 2.1 parameter without a name that `value` is.
std::string named_parameter(const std::string& value) {
  if (value == "QUOTED-PRINTABLE" || value == "BASE64" || value == "8BIT" || value == "7BIT") {
    return "ENCODING";
  }
  return "TYPE";
}

void parse_into(std::string_view logical, std::size_t line, std::vector<ContentLine>& lines) {
  const std::size_t colon = find_unquoted(logical, ":");
  if (colon == std::string_view::npos) {
    return;
  }
  ContentLine content;
  content.line = line;
  content.value = logical.substr(colon + 1);
  const std::string_view head = logical.substr(0, colon);
  std::size_t at = std::min(find_unquoted(head, ";"), head.size());
  std::string_view name = head.substr(0, at);
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) {
    name.remove_prefix(dot + 1);
  }
  content.name = upper(name);
  while (at < head.size()) {
    const std::size_t start = at + 1;
    at = std::min(find_unquoted(head, ";", start), head.size());
    const std::string_view parameter = head.substr(start, at - start);
    const std::size_t equals = parameter.find('=');
    if (equals == std::string_view::npos) {
      std::string value = upper(parameter);
      content.parameters.emplace_back(named_parameter(value), std::move(value));
    } else {
      content.parameters.emplace_back(upper(parameter.substr(0, equals)),
                                      std::string(unquoted(parameter.substr(equals + 1))));
    }
  }
  lines.push_back(std::move(content));
}

}  // namespace

std::string_view ContentLine::parameter(std::string_view wanted) const {
  const auto found = std::find_if(parameters.begin(), parameters.end(),
                                  [&](const auto& parameter) { return parameter.first == wanted; });
  return found == parameters.end() ? std::string_view() : std::string_view(found->second);
}

bool ContentLine::has_type(std::string_view type) const {
  return std::any_of(parameters.begin(), parameters.end(), [&](const auto& parameter) {
    return (parameter.first == "TYPE" && contains_upper(parameter.second, type)) ||
           (type == "PREF" && parameter.first == "PREF");
  });
}

std::vector<ContentLine> content_lines(std::string_view text) {
  std::vector<ContentLine> lines;
  std::size_t at = 0;
  std::size_t line = 1;
  while (at < text.size()) {
    const std::size_t starts_on = line;
    std::string logical(next_line(text, at));
    ++line;
    for (;;) {
      const bool folded = at < text.size() && (text[at] == ' ' || text[at] == '\t');
      // A quoted-printable value of vCard 2.1 goes on after a line that ends in a soft break.
      const bool soft_break =
          !folded && !logical.empty() && logical.back() == '=' && at < text.size() &&
          contains_upper(logical.substr(0, logical.find(':')), "QUOTED-PRINTABLE");
      if (!folded && !soft_break) {
        break;
      }
      if (folded) {
        ++at;
      } else {
        logical.pop_back();
      }
      logical += next_line(text, at);
      ++line;
    }
    parse_into(logical, starts_on, lines);
  }
  return lines;
}

}  // namespace quorvel::vcard
