// The root of a 1.0 model in the 3.0 model: only topics (1.0 has no
// project, lists or documents), with the bytes of the header files the
// archive holds, and the lists the reader adds after such an upgrade.

#include <utility>

#include "bcf/archive/upgrade/ConvertOlder.h"
#include "bcf/archive/upgrade/Upgrade.h"
#include "bcf/bcf10/BCF.h"
#include "bcf/bcf10/Topic.h"

namespace bcf30 {

namespace {

// The files put the bytes of each stored header file under its key as they
// are converted.
template <class OlderMap>
std::unique_ptr<BCF> Convert10(const bcf10::BCF& older, OlderMap&& topics,
                               const bcfcommon::TopicWorkers* workers = nullptr) {
  auto target = std::make_unique<BCFImpl>();
  target->MutableTopics() =
      ConvertTopics(std::forward<OlderMap>(topics), target.get(), older,
                    &target->MutableFiles(), workers);
  return target;
}

}  // namespace

std::unique_ptr<BCF> ConvertFromBCF10(const std::unique_ptr<bcf10::BCF>& root) {
  if (!root) return std::make_unique<BCFImpl>();
  return Convert10(*root, root->GetTopics());
}

std::unique_ptr<BCF> UpgradeBCF10(std::unique_ptr<bcf10::BCF> root) {
  if (!root) return std::make_unique<BCFImpl>();
  // The 1.0 readers build the library's own root; any other keeps its
  // topics and is converted as ConvertFromBCF10 does.
  if (auto* impl = dynamic_cast<bcf10::BCFImpl*>(root.get())) {
    return Convert10(*root, std::move(impl->MutableTopics()),
                     &impl->MutableTopicWorkers());
  }
  return Convert10(*root, root->GetTopics());
}

void AddRequiredExtensions(BCFImpl& root) {
  for (ExtensionKind kind : {ExtensionKind::TopicType,
                             ExtensionKind::TopicStatus, ExtensionKind::User}) {
    if (!root.GetList(kind)) root.SetList(kind, Extension::Create(kind));
  }
}

}  // namespace bcf30
