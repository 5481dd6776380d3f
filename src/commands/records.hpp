/*
 * Holds the plain records that pass between database rows, JSON text and the commands. Member
 * order matters beyond this header: the JSON writers emit keys in it, and the record readers
 * accept an array of values in it, so a new or moved field needs the same change there.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

struct Practice {
  // Empty until the record has a row; an upsert then inserts.
  std::optional<std::int64_t> id;
  std::string name;
  std::string type_;
  std::string veeva_id;
  std::string phone;
  std::string street;
  std::string city;
  std::string state;
  std::string zip;
  std::string category;
  std::string notes;
};

struct Contact {
  std::optional<std::int64_t> id;
  std::int64_t practice_id = 0;
  // Absent or null in the input leaves these four practice_ fields empty.
  std::optional<std::string> practice_name;
  std::optional<std::string> practice_category;
  std::optional<std::string> practice_city;
  std::optional<std::string> practice_state;
  std::string salutation;
  std::string first_name;
  std::string last_name;
  std::string title;
  std::string email;
  std::string phone;
  bool emailed = false;
  std::string notes;
};

struct Template {
  std::optional<std::int64_t> id;
  std::string category;
  std::string title;
  std::string subject;
  std::string body;
};

struct PracticeWithContacts {
  Practice practice;
  std::vector<Contact> contacts;
};

struct CategoryCount {
  std::string category;
  std::int64_t count = 0;
};

struct Stats {
  std::vector<CategoryCount> categories;
  std::int64_t sent = 0;
  std::int64_t total_contacts = 0;
  std::int64_t total_practices = 0;
  std::int64_t with_email = 0;
};

}  // namespace quorvel
