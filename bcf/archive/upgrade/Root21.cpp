// The root of a 2.1 model in the 3.0 model: project, lists, topics, stored
// documents and header files.

#include <string>
#include <utility>
#include <vector>

#include "bcf/archive/Md5.h"
#include "bcf/archive/upgrade/Convert21.h"
#include "bcf/archive/upgrade/Upgrade.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/bcf21/Project.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/Project.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Tasks.h"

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

void ConvertStages(BCFImpl& target, const bcf21::BCF& older) {
  if (const std::unique_ptr<bcf21::Extension>& stages = older.GetStages()) {
    target.SetList(ExtensionKind::Stage,
                   std::make_unique<ExtensionImpl>(*stages));
  }
}

void ConvertProjectAndLists(BCFImpl& target, const bcf21::BCF& older) {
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
}

// One topic as a task converts it: the 3.0 topic (null for null) and the
// stored documents that its references name, under their digests' Guids.
struct ConvertedTopic {
  std::unique_ptr<Topic> topic;
  DocumentMap documents;
};

ConvertedTopic ConvertTopic(const bcf21::Topic* topic, BCF* owner,
                            const bcf21::BCF& root) {
  ConvertedTopic converted;
  if (topic != nullptr) {
    converted.topic =
        std::make_unique<TopicImpl>(*topic, owner, root, &converted.documents);
  }
  return converted;
}

// The digest library sets itself up on its first use in the process and
// keeps some of what it made then with the thread that made it. Made on
// the thread of the upgrade, that is freed by the library's cleanup at
// exit; made on a pool thread, which outlives that cleanup, it would be
// left behind. So the first digest is made here, before the tasks start.
void SetUpDigests() {
  static const bool kSetUp = !bcfcommon::ComputeMD5({}).empty();
  static_cast<void>(kSetUp);
}

// One task per topic; the tasks only read the older root and build new
// objects. The results are taken in launch order, so that the first bytes
// of a document Guid stay, as when the topics are converted one by one.
class ConvertTasks {
 public:
  template <typename Fn>
  void Start(const bcfcommon::Guid& key, Fn&& fn) {
    keys_.push_back(key);
    tasks_.Start(std::forward<Fn>(fn));
  }

  TopicMap TakeAll(DocumentMap* documents) {
    TopicMap converted;
    converted.reserve(keys_.size());
    for (size_t i = 0; i < keys_.size(); ++i) {
      ConvertedTopic result = tasks_.Take(i);
      converted.emplace(keys_[i], std::move(result.topic));
      if (documents == nullptr) continue;
      for (auto& [guid, bytes] : result.documents) {
        documents->try_emplace(guid, std::move(bytes));
      }
    }
    return converted;
  }

 private:
  std::vector<bcfcommon::Guid> keys_;
  bcfcommon::TaskList<ConvertedTopic> tasks_;
};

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
  ConvertStages(*target, *root);
  ConvertBCF(*target, *root);
  return target;
}

std::unique_ptr<BCF> UpgradeBCF21(std::unique_ptr<bcf21::BCF> root) {
  auto target = std::make_unique<BCFImpl>();
  if (!root) return target;
  ConvertStages(*target, *root);
  ConvertProjectAndLists(*target, *root);
  // The root keeps its stored documents and files, which the references
  // and header files are converted from; its topics are taken over.
  bcf21::TopicMap topics = std::move(root->GetTopics());
  root->GetTopics().clear();
  target->MutableTopics() = ConvertTopics(std::move(topics), target.get(),
                                          *root, &target->MutableDocuments());
  ConvertHeaderFiles(*target, *root);
  return target;
}

void ConvertBCF(BCFImpl& target, const bcf21::BCF& older) {
  ConvertProjectAndLists(target, older);
  // The converted topics are the root's own: they are moved in, not copied
  // again. The references put each stored document under its digest's
  // Guid as they are converted.
  target.MutableTopics() = ConvertTopics(older.GetTopics(), &target, older,
                                         &target.MutableDocuments());
  ConvertHeaderFiles(target, older);
}

TopicMap ConvertTopics(const bcf21::TopicMap& topics, BCF* owner,
                       const bcf21::BCF& root, DocumentMap* documents) {
  SetUpDigests();
  ConvertTasks tasks;
  for (const auto& [key, topic] : topics) {
    const bcf21::Topic* from = topic.get();
    tasks.Start(key, [from, owner, &root] {
      return ConvertTopic(from, owner, root);
    });
  }
  return tasks.TakeAll(documents);
}

TopicMap ConvertTopics(bcf21::TopicMap&& topics, BCF* owner,
                       const bcf21::BCF& root, DocumentMap* documents) {
  SetUpDigests();
  ConvertTasks tasks;
  for (auto& [key, topic] : topics) {
    tasks.Start(key, [from = std::move(topic), owner, &root]() mutable {
      // The older topic goes with the task that converted it.
      const std::unique_ptr<bcf21::Topic> older = std::move(from);
      return ConvertTopic(older.get(), owner, root);
    });
  }
  topics.clear();
  return tasks.TakeAll(documents);
}

}  // namespace bcf30
