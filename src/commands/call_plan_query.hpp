#pragma once

#include <SQLiteCpp/Database.h>

#include <chrono>
#include <vector>

#include "records/call_plan.hpp"
#include "records/practice.hpp"

namespace quorvel {

// A practice with where it stands in the call plan on one day.
struct PlannedPractice {
  Practice practice;
  PracticePlan plan;
  // Whether it has an interval and its last counted visit lies within it that day (a put-off
  // visit does not count: coverage tells what was done, not what was planned).
  bool within = false;
};

// Every practice in name order with its plan on the day `today`.
std::vector<PlannedPractice> plans_on(SQLite::Database& connection, std::chrono::sys_days today);

}  // namespace quorvel
