// Fixtures of the 2.1 upgrade tests: 2.1 roots built in code, the Guid a
// digest text gives, and the conversion of one topic.

#ifndef BCF_TESTS_ARCHIVE_UPGRADE_UPGRADE21TESTSUPPORT_H_
#define BCF_TESTS_ARCHIVE_UPGRADE_UPGRADE21TESTSUPPORT_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/archive/upgrade/Upgrade.h"
#include "bcf/bcf21/BCF.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/common/Guid.h"
#include "tests/bcf21/ModelTestSupport.h"

namespace upgrade21test {

// The Guid of a digest written as 32 hex digits (as the digest text of an
// MD5 tool gives it).
inline bcfcommon::Guid DigestGuid(std::string hexDigits) {
  return bcfcommon::GuidFromDigest(hexDigits);
}

inline std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Inserts topic into root's map under its Guid and returns it.
inline bcf21::TopicImpl& AddTopic(bcf21::BCFImpl& root,
                                  std::unique_ptr<bcf21::TopicImpl> topic) {
  bcf21::TopicImpl& held = *topic;
  root.GetTopics().emplace(topic->GetGuid(), std::move(topic));
  return held;
}

inline bcf21::TopicImpl& AddTopic(bcf21::BCFImpl& root,
                                  const bcfcommon::Guid& guid) {
  return AddTopic(root, std::make_unique<bcf21::TopicImpl>(&root, guid));
}

// A 2.1 root as the upgrade receives it, with its implementation at hand
// for building the fixture.
struct Root21 {
  explicit Root21(std::unique_ptr<bcf21::BCFImpl> root =
                      std::make_unique<bcf21::BCFImpl>())
      : impl(*root), owner(std::move(root)) {}

  std::unique_ptr<bcf30::BCF> Upgrade() const {
    return bcf30::ConvertFromBCF21(owner);
  }

  bcf21::BCFImpl& impl;
  std::unique_ptr<bcf21::BCF> owner;
};

// The converted topic of guid; fails the test when it is missing.
inline const bcf30::Topic& TopicOf(const bcf30::BCF& root,
                                   const bcfcommon::Guid& guid) {
  auto it = root.GetTopics().find(guid);
  if (it == root.GetTopics().end() || !it->second) {
    ADD_FAILURE() << "no topic " << bcfcommon::FormatGuid(guid, false);
    static const bcf30::TopicImpl kNone(nullptr);
    return kNone;
  }
  return *it->second;
}

}  // namespace upgrade21test

#endif  // BCF_TESTS_ARCHIVE_UPGRADE_UPGRADE21TESTSUPPORT_H_
