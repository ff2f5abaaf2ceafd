// A 1.0 topic and its comments in the 3.0 model.

#include "bcf/archive/upgrade/ConvertOlder.h"
#include "bcf/bcf10/BCF.h"
#include "bcf/bcf10/Comment.h"
#include "bcf/bcf10/FileReference.h"
#include "bcf/bcf10/Topic.h"
#include "bcf/bcf10/Viewpoint.h"
#include "bcf/common/DateTime.h"

namespace bcf30 {

namespace {

// The one viewpoint of a 1.0 topic, under the topic's Guid.
ViewpointMap ViewpointsOf(const bcf10::Topic& topic) {
  ViewpointMap viewpoints;
  // A topic without a viewpoint leaves the map empty, so the 3.0 topic has none either.
  if (const bcf10::Viewpoint* viewpoint = topic.GetViewpoint().get()) {
    // The topic's Guid is used twice, as the map key and as the viewpoint's own guid, and the two
    // must stay equal.
    viewpoints.emplace(topic.GetGuid(),
                       ConvertViewpoint(*viewpoint, topic.GetGuid()));
  }
  return viewpoints;
}

}  // namespace

// Type, status and creation author have no initializer here because 1.0 supplies none; the
// creation date is set to the default for the same reason. files is an output: ConvertFiles gets
// it together with the older root, which holds the header files' bytes.
TopicImpl::TopicImpl(const bcf10::Topic& topic, BCF* owner,
                     const bcf10::BCF& root, bcfcommon::FileMap* files)
    : owner_(owner),
      guid_(topic.GetGuid()),
      title_(topic.GetTitle()),
      reference_links_(ReferenceLinksOf(topic.GetReferenceLink())),
      creation_date_(bcfcommon::DefaultDateTime()),
      files_(ConvertFiles(topic.GetFiles(), root, topic.GetGuid(), files)),
      comments_(ConvertComments(topic.GetComments(), owner)),
      viewpoints_(ViewpointsOf(topic)) {}

CommentImpl::CommentImpl(const bcf10::Comment& comment, BCF* owner)
    : CommentImpl(owner, comment.GetGuid(), comment.GetDate(),
                  comment.GetAuthor(), comment.GetComment()) {}

ReleasedParts ReleaseTopicParts(bcf10::Topic& topic) {
  ReleasedParts released;
  // The pointer is null for a topic without a viewpoint; released is filled through the reference.
  ReleaseViewpointParts<bcf10::ViewpointImpl, void>(
      topic.GetGuid(), topic.GetViewpoint().get(), released);
  return released;
}

}  // namespace bcf30
