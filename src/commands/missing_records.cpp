#include "commands/missing_records.hpp"

#include <string>

namespace quorvel {

Error no_contact(std::int64_t id) {
  return Error{"no contact has the identifier " + std::to_string(id) +
               "; it may have been deleted"};
}

Error no_practice(std::int64_t id) {
  return Error{"no practice has the identifier " + std::to_string(id) +
               "; it may have been deleted"};
}

}  // namespace quorvel
