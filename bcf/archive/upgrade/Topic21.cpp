// A 2.1 topic and its comments in the 3.0 model.

#include <string>

#include "bcf/archive/upgrade/Convert21.h"
#include "bcf/bcf21/Comment.h"
#include "bcf/bcf21/Snippet.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/common/Lists.h"

namespace bcf30 {

namespace {

// What 3.0 requires and a 2.1 topic may lack.
constexpr const char* kUnknown = "Unknown";

std::unique_ptr<Snippet> ConvertSnippet(const bcf21::Snippet* snippet,
                                        BCF* owner) {
  if (snippet == nullptr) return nullptr;
  return std::make_unique<SnippetImpl>(*snippet, owner);
}

}  // namespace

TopicImpl::TopicImpl(const bcf21::Topic& topic, BCF* owner,
                     const bcf21::BCF& root, DocumentMap* documents)
    : owner_(owner),
      guid_(topic.GetGuid()),
      title_(topic.GetTitle()),
      reference_links_(topic.GetReferenceLinks()),
      topic_type_(topic.GetTopicType().value_or(kUnknown)),
      topic_status_(topic.GetTopicStatus().value_or(kUnknown)),
      priority_(topic.GetPriority()),
      index_(topic.GetIndex()),
      labels_(topic.GetLabels()),
      creation_date_(topic.GetCreationDate()),
      creation_author_(topic.GetCreationAuthor()),
      modified_date_(topic.GetModifiedDate()),
      modified_author_(topic.GetModifiedAuthor()),
      due_date_(topic.GetDueDate()),
      assigned_to_(topic.GetAssignedTo()),
      stage_(topic.GetStage()),
      description_(topic.GetDescription()),
      bim_snippet_(ConvertSnippet(topic.GetBimSnippet().get(), owner)),
      document_references_(ConvertDocumentReferences(
          topic.GetDocumentReferences(), root, topic.GetGuid(), documents)),
      related_topics_(topic.GetRelatedTopics()),
      files_(ConvertFiles(topic.GetFiles())),
      comments_(ConvertComments(topic.GetComments(), owner)),
      viewpoints_(ConvertViewpoints(topic.GetViewpoints())) {}

CommentImpl::CommentImpl(const bcf21::Comment& comment, BCF* owner)
    : owner_(owner),
      guid_(comment.GetGuid()),
      date_(comment.GetDate()),
      author_(comment.GetAuthor()),
      comment_(comment.GetComment()),
      viewpoint_(comment.GetViewpoint()),
      modified_date_(comment.GetModifiedDate()),
      modified_author_(comment.GetModifiedAuthor()) {}

CommentMap ConvertComments(const bcf21::CommentMap& comments, BCF* owner) {
  return bcfcommon::ConvertMap<CommentImpl, Comment>(comments, owner);
}

}  // namespace bcf30
