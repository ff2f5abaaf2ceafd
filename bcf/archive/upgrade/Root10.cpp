// The root of a 1.0 model in the 3.0 model: only topics (1.0 has no
// project, lists or documents), with the bytes of the header files the
// archive holds, and the lists the reader adds after such an upgrade.

#include <utility>

#include "bcf/archive/upgrade/ConvertOlder.h"
#include "bcf/archive/upgrade/Upgrade.h"
#include "bcf/bcf10/Topic.h"

namespace bcf30 {

std::unique_ptr<BCF> ConvertFromBCF10(const std::unique_ptr<bcf10::BCF>& root) {
  auto target = std::make_unique<BCFImpl>();
  if (!root) return target;
  const bcf10::BCF& older = *root;
  // The files put the bytes of each stored header file under its key as
  // they are converted.
  target->MutableTopics() = ConvertTopics(older.GetTopics(), target.get(),
                                          older, &target->MutableFiles());
  return target;
}

void AddRequiredExtensions(BCFImpl& root) {
  for (ExtensionKind kind : {ExtensionKind::TopicType,
                             ExtensionKind::TopicStatus, ExtensionKind::User}) {
    if (!root.GetList(kind)) root.SetList(kind, Extension::Create(kind));
  }
}

}  // namespace bcf30
