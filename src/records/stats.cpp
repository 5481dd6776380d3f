/*
 * Writes the stats and, through their list of categories, each CategoryCount as a JSON object.
 */
#include "records/stats.hpp"

#include "records/record_json.hpp"

namespace quorvel {

void append_json(std::string& out, const CategoryCount& count) {
  records::append_fields_json(out, count);
}

void append_json(std::string& out, const Stats& stats) { records::append_fields_json(out, stats); }

}  // namespace quorvel
