// Building a BCF 2.0 root from a 3.0 root for export: project, lists and
// topics converted element by element, then the stored documents and
// header files that the converted topics refer to, each under a name that
// its reference finds and no other entry takes.

#include <utility>

#include "bcf/bcf20/Archive.h"
#include "bcf/bcf20/DocumentReference.h"
#include "bcf/bcf20/Extension.h"
#include "bcf/bcf20/FileReference.h"
#include "bcf/bcf20/Project.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/common/ArchiveConversion.h"

namespace bcf20 {

std::unique_ptr<BCF> ConvertFromBCF30(const bcf30::BCF& source) {
  auto root = std::make_unique<BCFImpl>();
  ConvertBCF(*root, source);
  return root;
}

void ConvertBCF(BCFImpl& root, const bcf30::BCF& source) {
  bcfcommon::ConvertRoot<ProjectImpl, ExtensionImpl, TopicImpl, Topic,
                         ExtensionKind>(root, source,
                                        bcfcommon::UnnamedDocuments::kLeftOut);
}

TopicMap ConvertTopics(const bcf30::TopicMap& source, BCF* owner) {
  return bcfcommon::ConvertTopicsInTasks<TopicImpl, Topic>(source, owner);
}

std::string ResolveDocumentPath(const bcf30::BCF& source,
                                const bcfcommon::Guid& topic,
                                const bcfcommon::Guid& document) {
  return bcfcommon::RootDocumentPath(source, topic, document);
}

}  // namespace bcf20
