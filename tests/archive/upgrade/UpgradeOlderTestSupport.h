// Fixtures of the 2.0 and 1.0 upgrade tests: older roots built in code,
// as the upgrade receives them, and the conversions of whole roots.

#ifndef BCF_TESTS_ARCHIVE_UPGRADE_UPGRADEOLDERTESTSUPPORT_H_
#define BCF_TESTS_ARCHIVE_UPGRADE_UPGRADEOLDERTESTSUPPORT_H_

#include <memory>
#include <utility>

#include "bcf/archive/upgrade/Upgrade.h"
#include "bcf/bcf10/BCF.h"
#include "bcf/bcf10/Topic.h"
#include "bcf/bcf20/BCF.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/bcf30/Archive.h"
#include "bcf/bcf30/BCF.h"
#include "tests/bcf20/ModelTestSupport.h"

namespace upgradeoldertest {

// A 2.0 root as the upgrade receives it, its six lists holding the values
// of bcf20test::MakeListedRoot so that the fixtures' setters accept them.
struct Root20 {
  Root20() : Root20(bcf20test::MakeListedRoot()) {}
  explicit Root20(std::unique_ptr<bcf20::BCFImpl> root)
      : impl(*root), owner(std::move(root)) {}

  // A new topic of this root under its Guid, returned for filling.
  bcf20::TopicImpl& AddTopic(const bcfcommon::Guid& guid) {
    auto topic = std::make_unique<bcf20::TopicImpl>(&impl, guid, "Title",
                                                    "Issue", "Open");
    bcf20::TopicImpl& held = *topic;
    impl.MutableTopics().emplace(guid, std::move(topic));
    return held;
  }

  std::unique_ptr<bcf30::BCF> Upgrade() const {
    return bcf30::ConvertFromBCF20(owner);
  }

  bcf20::BCFImpl& impl;
  std::unique_ptr<bcf20::BCF> owner;
};

// A 1.0 root as the upgrade receives it.
struct Root10 {
  Root10() : Root10(std::make_unique<bcf10::BCFImpl>()) {}
  explicit Root10(std::unique_ptr<bcf10::BCFImpl> root)
      : impl(*root), owner(std::move(root)) {}

  bcf10::TopicImpl& AddTopic(const bcfcommon::Guid& guid) {
    auto topic = std::make_unique<bcf10::TopicImpl>(guid);
    bcf10::TopicImpl& held = *topic;
    impl.MutableTopics().emplace(guid, std::move(topic));
    return held;
  }

  std::unique_ptr<bcf30::BCF> Upgrade() const {
    return bcf30::ConvertFromBCF10(owner);
  }

  bcf10::BCFImpl& impl;
  std::unique_ptr<bcf10::BCF> owner;
};

// What the reader does after a 1.0 upgrade.
inline std::unique_ptr<bcf30::BCF> UpgradeAsTheReaderDoes(const Root10& root) {
  std::unique_ptr<bcf30::BCF> upgraded = root.Upgrade();
  auto& impl = dynamic_cast<bcf30::BCFImpl&>(*upgraded);
  bcf30::AddRequiredExtensions(impl);
  bcf30::CollectExtensionValues(impl);
  return upgraded;
}

}  // namespace upgradeoldertest

#endif  // BCF_TESTS_ARCHIVE_UPGRADE_UPGRADEOLDERTESTSUPPORT_H_
