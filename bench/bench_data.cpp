/*
 * Builds the benchmark's practices and contacts in memory from one fixed-seed generator. A single
 * pass fills a practice and then its contacts, and each draw advances the shared state, so adding,
 * removing or moving a draw changes the values that follow it.
 */
#include "bench_data.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace quorvel::bench {
namespace {

class Generator {
 public:
  std::uint32_t next() {
    // A linear congruential step modulo 2^64; unsigned overflow wraps by definition. The low bits
    // of such a generator repeat with short periods, so the shift keeps the top 31 bits and
    // results run from 0 to 2^31 - 1.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state_ >> 33U);
  }
  template <std::size_t N>
  const char* pick(const std::array<const char*, N>& items) {
    return items[next() % N];
  }
  std::string word() {
    static constexpr std::array<const char*, 16> kSyllables{"an",  "bel", "cor", "da", "el", "fin",
                                                            "gar", "ho",  "is",  "jo", "ka", "lin",
                                                            "mor", "ne",  "or",  "pa"};
    std::string text;
    // Two to four syllables: a draw of 7 gives 2 + 7 % 3 = 3.
    const int syllables = 2 + static_cast<int>(next() % 3);
    for (int i = 0; i < syllables; ++i) text += pick(kSyllables);
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
  }

 private:
  std::uint64_t state_ = 20240611;
};

// "Pediatrician" stands twice, so two of the eight indexes lead to it; the empty entry yields
// practices without a category.
constexpr std::array<const char*, 8> kCategories{
    "Pediatrician", "Family Practice", "OB/GYN", "Internal Medicine",
    "Urgent Care",  "Pediatrician",    "",       "Dermatology"};
constexpr std::array<const char*, 6> kTitles{"MD", "DO", "NP", "OM", "RN", "care coord."};
constexpr std::array<const char*, 5> kStates{"TX", "CA", "NY", "FL", "WA"};

}  // namespace

std::vector<PracticeWithContacts> sample_practices() {
  Generator random;
  // Sized up front, so the reference taken in the loop stays valid.
  std::vector<PracticeWithContacts> practices(kPracticeCount);
  for (int p = 0; p < kPracticeCount; ++p) {
    Practice& practice = practices[p].practice;
    practice.name = random.word() + " " + random.word() + " Clinic";
    practice.type_ = "Pediatrics";
    practice.veeva_id = "V-" + std::to_string(100000 + p);
    practice.phone = "555-" + std::to_string(1000 + random.next() % 9000);
    practice.street = std::to_string(1 + random.next() % 9999) + " " + random.word() + " St";
    practice.city = random.word();
    practice.state = random.pick(kStates);
    practice.zip = std::to_string(10000 + random.next() % 89999);
    practice.category = random.pick(kCategories);
    practice.notes = random.next() % 4 == 0 ? "Front desk prefers mornings" : "";
    for (int c = 0; c < kContactsPerPractice; ++c) {
      Contact& contact = practices[p].contacts.emplace_back();
      contact.salutation = random.next() % 2 == 0 ? "Dr." : "";
      contact.first_name = random.word();
      contact.last_name = random.word();
      contact.title = random.pick(kTitles);
      // Needs both names set first; a draw divisible by five leaves the address empty.
      contact.email = random.next() % 5 == 0
                          ? ""
                          : contact.first_name + "." + contact.last_name + "@example.com";
      contact.phone = "555-" + std::to_string(1000 + random.next() % 9000);
      contact.emailed = random.next() % 3 == 0;
      contact.notes = random.next() % 6 == 0 ? "Met at the spring conference" : "";
    }
  }
  return practices;
}

}  // namespace quorvel::bench
