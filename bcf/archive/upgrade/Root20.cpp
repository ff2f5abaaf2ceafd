// The root of a 2.0 model in the 3.0 model: the project and the six lists
// as 2.0 holds them, and the frame that 2.0 and 2.1 share (ConvertBCF).

#include <utility>

#include "bcf/archive/upgrade/ConvertOlder.h"
#include "bcf/archive/upgrade/Upgrade.h"
#include "bcf/bcf20/BCF.h"
#include "bcf/bcf20/Extension.h"
#include "bcf/bcf20/Project.h"
#include "bcf/bcf20/Topic.h"

namespace bcf30 {

ProjectImpl::ProjectImpl(const bcf20::Project& project)
    : project_id_(project.GetProjectId()), name_(project.GetName()) {}

ExtensionImpl::ExtensionImpl(const bcf20::Extension& list)
    : kind_(UpgradedListKind(list.GetKind(), bcf20::kExtensionKindCount)),
      values_(list.GetValues()) {}

std::unique_ptr<BCF> ConvertFromBCF20(const std::unique_ptr<bcf20::BCF>& root) {
  auto target = std::make_unique<BCFImpl>();
  if (root) ConvertBCF(*target, std::as_const(*root));
  return target;
}

std::unique_ptr<BCF> UpgradeBCF20(std::unique_ptr<bcf20::BCF> root) {
  auto target = std::make_unique<BCFImpl>();
  if (!root) return target;
  // The 2.0 readers build the library's own root; any other keeps its
  // topics and is converted as ConvertFromBCF20 does.
  if (auto* impl = dynamic_cast<bcf20::BCFImpl*>(root.get())) {
    ConvertBCF(*target, std::as_const(*root), std::move(impl->MutableTopics()),
               &impl->MutableFiles(), &impl->MutableTopicWorkers());
  } else {
    ConvertBCF(*target, std::as_const(*root));
  }
  return target;
}

}  // namespace bcf30
