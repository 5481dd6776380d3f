#include "records/call_plan.hpp"

#include "records/record_json.hpp"

namespace quorvel {

void append_json(std::string& out, const NextStep& step) { records::append_fields_json(out, step); }

void append_json(std::string& out, const PracticePlan& plan) {
  records::append_fields_json(out, plan);
}

void append_json(std::string& out, const CategoryInterval& interval) {
  records::append_fields_json(out, interval);
}

void append_json(std::string& out, const TodayList& today) {
  records::append_fields_json(out, today);
}

void append_json(std::string& out, const CategoryCoverage& coverage) {
  records::append_fields_json(out, coverage);
}

void append_json(std::string& out, const Coverage& coverage) {
  records::append_fields_json(out, coverage);
}

}  // namespace quorvel
