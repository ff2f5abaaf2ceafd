#include "bcf/archive/Md5.h"

#include <memory>

#include <openssl/evp.h>

namespace bcfcommon {

namespace {

struct ContextDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

std::string ComputeMD5(const std::vector<uint8_t>& data) {
  // The context is freed on every way out, exceptions included.
  std::unique_ptr<EVP_MD_CTX, ContextDeleter> context(EVP_MD_CTX_new());
  if (!context) return std::string();
  if (EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) {
    return std::string();
  }
  if (!data.empty() &&
      EVP_DigestUpdate(context.get(), data.data(), data.size()) != 1) {
    return std::string();
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
    return std::string();
  }

  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * static_cast<size_t>(length));
  for (unsigned int i = 0; i < length; ++i) {
    text.push_back(kHexDigits[digest[i] >> 4]);
    text.push_back(kHexDigits[digest[i] & 0x0F]);
  }
  return text;
}

namespace {

// The digest library sets itself up on its first use in the process and
// keeps some of what it made then with the thread that made it. Made on a
// pool thread, which outlives the library's cleanup at exit, that would be
// left behind; so the first digest is made when the library is loaded.
const bool kDigestsSetUp = !ComputeMD5({}).empty();

}  // namespace

}  // namespace bcfcommon
