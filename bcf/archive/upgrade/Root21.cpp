// The root of a 2.1 model in the 3.0 model: the project and the lists as
// 2.1 holds them, the Stages that only 2.1 has, and the frame that 2.0
// and 2.1 share (ConvertBCF).

#include <utility>

#include "bcf/archive/upgrade/ConvertOlder.h"
#include "bcf/archive/upgrade/Upgrade.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/bcf21/Project.h"
#include "bcf/bcf21/Topic.h"

namespace bcf30 {

ProjectImpl::ProjectImpl(const bcf21::Project& project)
    : project_id_(project.GetProjectId()), name_(project.GetName()) {}

ExtensionImpl::ExtensionImpl(const bcf21::Extension& list)
    : kind_(UpgradedListKind(list.GetKind(), kExtensionKindCount)),
      values_(list.GetValues()) {}

namespace {

void ConvertStages(BCFImpl& target, const bcf21::BCF& older) {
  if (const std::unique_ptr<bcf21::Extension>& stages = older.GetStages()) {
    target.SetList(ExtensionKind::Stage,
                   std::make_unique<ExtensionImpl>(*stages));
  }
}

}  // namespace

std::unique_ptr<BCF> ConvertFromBCF21(const std::unique_ptr<bcf21::BCF>& root) {
  auto target = std::make_unique<BCFImpl>();
  if (!root) return target;
  ConvertStages(*target, std::as_const(*root));
  ConvertBCF(*target, std::as_const(*root));
  return target;
}

std::unique_ptr<BCF> UpgradeBCF21(std::unique_ptr<bcf21::BCF> root) {
  auto target = std::make_unique<BCFImpl>();
  if (!root) return target;
  ConvertStages(*target, std::as_const(*root));
  // The root keeps its stored documents, which the references are
  // converted from; its topics are taken over, and so are its header
  // files when it is the library's own.
  auto* impl = dynamic_cast<bcf21::BCFImpl*>(root.get());
  ConvertBCF(*target, std::as_const(*root), std::move(root->GetTopics()),
             impl != nullptr ? &impl->MutableFiles() : nullptr,
             impl != nullptr ? &impl->MutableTopicWorkers() : nullptr);
  return target;
}

}  // namespace bcf30
