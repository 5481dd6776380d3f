/*
 * Checks decode_base64 against texts it must turn into exact bytes and texts it must refuse.
 */
#include "bridge/base64.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvel {
namespace {

TEST(DecodeBase64, DecodesPaddedStandardAlphabet) {
  // The last pair covers `+`, `/` and a zero byte, so its bytes need an explicit length.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", ""},
      {"Zg==", "f"},
      {"Zm8=", "fo"},
      {"Zm9v", "foo"},
      {"Zm9vYg==", "foob"},
      {"Zm9vYmE=", "fooba"},
      {"Zm9vYmFy", "foobar"},
      {"AP8+/w==", std::string("\x00\xff\x3e\xff", 4)},
  };
  for (const auto& [text, bytes] : cases) {
    const auto decoded = decode_base64(text);
    ASSERT_TRUE(decoded.has_value()) << text;
    EXPECT_EQ(*decoded, bytes) << text;
  }
}

TEST(DecodeBase64, RefusesEverythingElse) {
  // `Zh==` fails where `Zg==` passes: `h` is 33, or 100001, and its last four bits, left over
  // after the one byte, must be zero.
  for (const char* text : {"Zg", "Zg=", "Zm9", "Z===", "====", "Zh==", "Zm9=", "Zm9v\n", " Zm9v",
                           "Zm9-", "Zm9_", "=Zm9", "Zg==Zg==", "Zm=v", "Zm9vYmFy=", "Zm9vYg==="}) {
    EXPECT_FALSE(decode_base64(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace quorvel
