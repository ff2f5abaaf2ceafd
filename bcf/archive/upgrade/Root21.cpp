// The root of a 2.1 model in the 3.0 model: project, lists, topics, stored
// documents and header files.

#include <string>
#include <utility>

#include "bcf/archive/upgrade/Convert21.h"
#include "bcf/archive/upgrade/Upgrade.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/bcf21/Project.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/Project.h"
#include "bcf/common/Entries.h"

namespace bcf30 {

namespace {

// Stores the bytes of every internal header file of the new topics under
// the key the 3.0 root gives stored files: the topic's Guid text, '/', and
// the reference as it stands. The name is resolved only when it is written
// (bcfcommon::StoredKeyEntryName), so "../model.ifc" lands at the
// archive's root, as in the 2.1 archive.
void ConvertHeaderFiles(BCFImpl& target, const bcf21::BCF& older) {
  bcfcommon::FileMap& files = target.MutableFiles();
  for (const auto& [key, topic] : target.GetTopics()) {
    if (!topic) continue;
    for (const std::unique_ptr<FileReference>& file : topic->GetFiles()) {
      if (!file || file->GetIsExternal()) continue;
      const std::optional<std::string> reference = file->GetReference();
      if (!reference || reference->empty()) continue;
      const std::string name =
          bcfcommon::MakeEntryPath(topic->GetGuid(), *reference);
      if (files.count(name) != 0) continue;
      std::optional<std::vector<uint8_t>> bytes =
          older.GetFile(topic->GetGuid(), *reference);
      if (bytes) files.emplace(name, std::move(*bytes));
    }
  }
}

}  // namespace

ProjectImpl::ProjectImpl(const bcf21::Project& project)
    : project_id_(project.GetProjectId()), name_(project.GetName()) {}

ExtensionImpl::ExtensionImpl(const bcf21::Extension& list)
    : kind_(bcf21::IsListKind(list.GetKind())
                ? static_cast<ExtensionKind>(list.GetKind())
                : ExtensionKind::None),
      values_(list.GetValues()) {}

std::unique_ptr<BCF> ConvertFromBCF21(const std::unique_ptr<bcf21::BCF>& root) {
  auto target = std::make_unique<BCFImpl>();
  if (!root) return target;
  if (const std::unique_ptr<bcf21::Extension>& stages =
          std::as_const(*root).GetStages()) {
    target->SetList(ExtensionKind::Stage,
                    std::make_unique<ExtensionImpl>(*stages));
  }
  ConvertBCF(*target, *root);
  return target;
}

void ConvertBCF(BCFImpl& target, const bcf21::BCF& older) {
  // A project without id is what a 2.1 "project.bcfp" without "Project"
  // reads as: it names no project, and 3.0 has no project without one.
  if (const std::unique_ptr<bcf21::Project>& project = older.GetProject();
      project && !project->GetProjectId().empty()) {
    target.SetProject(std::make_unique<ProjectImpl>(*project));
  }

  // The 3.0 lists are the 2.1 lists as they are: nothing is collected or
  // created after an upgrade.
  const std::pair<ExtensionKind, const std::unique_ptr<bcf21::Extension>*>
      lists[] = {
          {ExtensionKind::TopicType, &older.GetTopicTypes()},
          {ExtensionKind::TopicStatus, &older.GetTopicStatuses()},
          {ExtensionKind::Priority, &older.GetPriorities()},
          {ExtensionKind::TopicLabel, &older.GetTopicLabels()},
          {ExtensionKind::User, &older.GetUsers()},
          {ExtensionKind::SnippetType, &older.GetSnippetTypes()},
      };
  for (const auto& [kind, list] : lists) {
    if (*list) target.SetList(kind, std::make_unique<ExtensionImpl>(**list));
  }

  // The converted topics are the root's own: they are moved in, not copied
  // again. The references put each stored document under its digest's
  // Guid as they are converted.
  target.MutableTopics() = ConvertTopics(older.GetTopics(), &target, older,
                                         &target.MutableDocuments());
  ConvertHeaderFiles(target, older);
}

TopicMap ConvertTopics(const bcf21::TopicMap& topics, BCF* owner,
                       const bcf21::BCF& root, DocumentMap* documents) {
  TopicMap converted;
  converted.reserve(topics.size());
  for (const auto& [key, topic] : topics) {
    converted.emplace(key, topic ? std::make_unique<TopicImpl>(
                                       *topic, owner, root, documents)
                                 : nullptr);
  }
  return converted;
}

}  // namespace bcf30
