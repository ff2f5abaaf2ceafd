// A 2.1 topic and its comments in the 3.0 model.

#include "bcf/archive/upgrade/ConvertOlder.h"
#include "bcf/bcf21/BCF.h"
#include "bcf/bcf21/Bitmap.h"
#include "bcf/bcf21/Comment.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Snippet.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/bcf21/Viewpoint.h"
#include "bcf/bcf21/VisualizationInfo.h"

namespace bcf30 {

// Only type and status need a substitute here, since 2.1 hands over a creation date and author
// directly. The reference links are already a list and are taken whole, where 2.0 has a single
// link to wrap. The stage text is copied without being checked against the Stages list.
TopicImpl::TopicImpl(const bcf21::Topic& topic, BCF* owner,
                     const bcf21::BCF& root, DocumentMap* documents)
    : owner_(owner),
      guid_(topic.GetGuid()),
      title_(topic.GetTitle()),
      reference_links_(topic.GetReferenceLinks()),
      topic_type_(topic.GetTopicType().value_or(kUnknownValue)),
      topic_status_(topic.GetTopicStatus().value_or(kUnknownValue)),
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
      description_(topic.GetDescription()) {
  // The older root is passed along because document references are converted from the documents it
  // stores, so it must keep them until its last topic is converted.
  ConvertTopicChildren(topic, owner, root, documents, bim_snippet_,
                       document_references_, related_topics_, files_,
                       comments_, viewpoints_);
}

CommentImpl::CommentImpl(const bcf21::Comment& comment, BCF* owner)
    : CommentImpl(owner, comment.GetGuid(), comment.GetDate(),
                  comment.GetAuthor(), comment.GetComment()) {
  // Comments of 2.0 and 2.1 share this step; 1.0 comments do without it and keep what the
  // delegated constructor sets.
  AssignCommentRevision(comment, viewpoint_, modified_date_, modified_author_);
}

// The overload is picked by the topic's version, and the class named here must be of that same
// version.
void UpgradeTopicViews(bcf21::Topic& topic) {
  UpgradeViewsEarly<bcf21::ViewpointImpl>(topic);
}

// Works as for 2.0, with the 2.1 classes for viewpoints, bitmaps and snippets.
ReleasedParts ReleaseTopicParts(bcf21::Topic& topic) {
  return ReleaseTopicParts2x<bcf21::ViewpointImpl, bcf21::BitmapImpl,
                             bcf21::SnippetImpl>(topic);
}

}  // namespace bcf30
