// A 2.0 topic and its comments in the 3.0 model.

#include "bcf/archive/upgrade/ConvertOlder.h"
#include "bcf/bcf20/BCF.h"
#include "bcf/bcf20/Bitmap.h"
#include "bcf/bcf20/Comment.h"
#include "bcf/bcf20/DocumentReference.h"
#include "bcf/bcf20/FileReference.h"
#include "bcf/bcf20/Snippet.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/bcf20/Viewpoint.h"
#include "bcf/bcf20/VisualizationInfo.h"
#include "bcf/common/DateTime.h"

namespace bcf30 {

// value_or steps in only for an absent value: a topic without a TopicType gets kUnknownValue,
// while one whose type is present but empty keeps the empty text. Priority, index, the
// modification fields, assignee and description get no substitute. Due date and stage are not set,
// unlike in the 2.1 constructor.
TopicImpl::TopicImpl(const bcf20::Topic& topic, BCF* owner,
                     const bcf20::BCF& root, DocumentMap* documents)
    : owner_(owner),
      guid_(topic.GetGuid()),
      title_(topic.GetTitle()),
      reference_links_(ReferenceLinksOf(topic.GetReferenceLink())),
      topic_type_(topic.GetTopicType().value_or(kUnknownValue)),
      topic_status_(topic.GetTopicStatus().value_or(kUnknownValue)),
      priority_(topic.GetPriority()),
      index_(topic.GetIndex()),
      labels_(topic.GetLabels()),
      creation_date_(
          topic.GetCreationDate().value_or(bcfcommon::DefaultDateTime())),
      creation_author_(topic.GetCreationAuthor().value_or(kUnknownValue)),
      modified_date_(topic.GetModifiedDate()),
      modified_author_(topic.GetModifiedAuthor()),
      assigned_to_(topic.GetAssignedTo()),
      description_(topic.GetDescription()) {
  // This runs in the body because it fills six members by reference, and they must be constructed
  // first.
  ConvertTopicChildren(topic, owner, root, documents, bim_snippet_,
                       document_references_, related_topics_, files_,
                       comments_, viewpoints_);
}

CommentImpl::CommentImpl(const bcf20::Comment& comment, BCF* owner)
    : CommentImpl(owner, comment.GetGuid(), comment.GetDate(),
                  comment.GetAuthor(), comment.GetComment()) {
  // A delegating constructor cannot initialize members itself, so the viewpoint and the
  // modification date and author are filled in once the delegated constructor has finished.
  AssignCommentRevision(comment, viewpoint_, modified_date_, modified_author_);
}

// This changes the topic in place: afterwards its viewpoints can hold 3.0 visualization infos, so
// later steps must not count on finding the 2.0 ones.
void UpgradeTopicViews(bcf20::Topic& topic) {
  UpgradeViewsEarly<bcf20::ViewpointImpl>(topic);
}

// The parts come back by value, so the caller decides when they are destroyed. The template
// arguments are the library's own 2.0 classes, not the interfaces.
ReleasedParts ReleaseTopicParts(bcf20::Topic& topic) {
  return ReleaseTopicParts2x<bcf20::ViewpointImpl, bcf20::BitmapImpl,
                             bcf20::SnippetImpl>(topic);
}

}  // namespace bcf30
