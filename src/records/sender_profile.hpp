#pragma once

#include <cstddef>
#include <string>
#include <tuple>

#include "json/json_value.hpp"
#include "records/field.hpp"
#include "result/result.hpp"

namespace quorvel {

// The user's own details, which letters sign with: the {{my_…}} and {{signature}} merge tags
// and the bracketed placeholders of the default templates. There is one, or none until the
// user has first been asked for it.
struct SenderProfile {
  std::string name;
  std::string company;
  std::string phone;
  std::string signature;

  bool operator==(const SenderProfile&) const = default;
};

template <>
struct records::Shape<SenderProfile> {
  static constexpr const char* kName = "a SenderProfile";
  static constexpr const char* kTable = "sender_profile";
  static constexpr std::size_t kJsonRoom = 256;  // a signature of a few lines
  static constexpr std::tuple kFields{
      Field{"name", &SenderProfile::name},
      Field{"company", &SenderProfile::company},
      Field{"phone", &SenderProfile::phone},
      Field{"signature", &SenderProfile::signature},
  };
};

void append_json(std::string& out, const SenderProfile& profile);
Result<SenderProfile> read_sender_profile(const JsonValue& value);

}  // namespace quorvel
