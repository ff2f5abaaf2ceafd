// Building a BCF 2.1 root from a 3.0 root for export: project, lists and
// topics converted element by element, then the stored documents and
// header files that the converted topics refer to, each under a name that
// its reference finds and no other entry takes.

#include <utility>

#include "bcf/bcf21/Archive.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Project.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/common/ArchiveConversion.h"

namespace bcf21 {

namespace {

template <class ConvertedTopic>
void ConvertInto(BCFImpl& root, const bcf30::BCF& source) {
  bcfcommon::ConvertRoot<ProjectImpl, ExtensionImpl, ConvertedTopic, Topic,
                         ExtensionKind>(root, source,
                                        bcfcommon::UnnamedDocuments::kOwnEntry);
}

template <class ConvertedTopic>
std::unique_ptr<BCF> Convert(const bcf30::BCF& source) {
  auto root = std::make_unique<BCFImpl>();
  root->SetList(ExtensionKind::Stage, bcfcommon::ConvertListOf<ExtensionImpl>(
                                          source.GetStages().get()));
  ConvertInto<ConvertedTopic>(*root, source);
  return root;
}

}  // namespace

std::unique_ptr<BCF> ConvertFromBCF30(const bcf30::BCF& source) {
  return Convert<TopicImpl>(source);
}

std::unique_ptr<BCF> ConvertForWriting(const bcf30::BCF& source) {
  return Convert<bcfcommon::SharingTopic<TopicImpl>>(source);
}

void ConvertBCF(BCFImpl& root, const bcf30::BCF& source) {
  ConvertInto<TopicImpl>(root, source);
}

TopicMap ConvertTopics(const bcf30::TopicMap& source, BCF* owner) {
  return bcfcommon::ConvertTopicsInTasks<TopicImpl, Topic>(source, owner);
}

std::string ResolveDocumentPath(const bcf30::BCF& source,
                                const bcfcommon::Guid& topic,
                                const bcfcommon::Guid& document) {
  return bcfcommon::RootDocumentPath(source, topic, document);
}

}  // namespace bcf21
