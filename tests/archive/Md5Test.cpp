#include "bcf/archive/Md5.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bcfcommon {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// The test suite of RFC 1321, appendix A.5.
TEST(Md5Test, MatchesTheRfcTestSuite) {
  struct Case {
    const char* input;
    const char* digest;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"1234567890123456789012345678901234567890123456789012345678901234567"
       "8901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ComputeMD5(Bytes(c.input)), c.digest);
  }
}

// "a" digests to 0c...: a digest byte below 16 keeps its leading zero, so
// every digest is 32 lower-case hex digits.
TEST(Md5Test, AlwaysThirtyTwoLowerCaseDigits) {
  const std::string inputs[] = {"a", "#", std::string(1, '\0'),
                                std::string(200, 'z')};
  for (const std::string& input : inputs) {
    const std::string digest = ComputeMD5(Bytes(input));
    ASSERT_EQ(digest.size(), 32u);
    for (char c : digest) {
      EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << digest;
    }
  }
  EXPECT_EQ(ComputeMD5(Bytes("a")).substr(0, 2), "0c");
}

// Many blocks, and bytes that are not text (a zero byte does not end the
// input).
TEST(Md5Test, LongAndBinaryInput) {
  EXPECT_EQ(ComputeMD5(std::vector<uint8_t>(1000000, 'a')),
            "7707d6ae4e027c70eea2a935c2296f21");
  EXPECT_EQ(ComputeMD5({'a', 0, 'b'}), "70350f6027bce3713f6b76473084309b");
}

}  // namespace
}  // namespace bcfcommon
