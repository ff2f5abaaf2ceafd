/*
 * Holds a topic's data and makes its deep copies, from any 1.0 implementation or from a 3.0 topic.
 * Files, comments and the view are owned by the topic, so whatever comes in through the interfaces
 * is copied into this namespace's own classes. Both copy constructors and both assignments go
 * through Assign; the 3.0 constructor instead picks out what fits a 1.0 topic.
 */
#include "bcf/bcf10/Topic.h"

#include <utility>

#include "bcf/bcf10/Comment.h"
#include "bcf/bcf10/FileReference.h"
#include "bcf/bcf10/Viewpoint.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/common/Lists.h"
#include "bcf/common/Text.h"

namespace bcf10 {

namespace {

std::unique_ptr<Viewpoint> CopyViewpoint(const Viewpoint* viewpoint) {
  if (viewpoint == nullptr) return nullptr;
  return std::make_unique<ViewpointImpl>(*viewpoint);
}

// The viewpoint of the smallest Guid among those that are not null; a 1.0
// topic keeps one view, and this choice does not depend on the map's
// order.
const bcf30::Viewpoint* FirstViewpoint(const bcf30::ViewpointMap& viewpoints) {
  // The null test on first lets the first usable entry in whatever its Guid, since smallest means
  // nothing before that. Guids ordered 7, 3, 5 select 7, then 3, and 5 changes nothing.
  const bcf30::Viewpoint* first = nullptr;
  bcfcommon::Guid smallest;
  for (const auto& [guid, viewpoint] : viewpoints) {
    if (!viewpoint) continue;
    if (first == nullptr || guid < smallest) {
      first = viewpoint.get();
      smallest = guid;
    }
  }
  return first;
}

}  // namespace

std::unique_ptr<Topic> Topic::Create(const bcfcommon::Guid& guid,
                                     const std::string& title) {
  // The nil Guid is refused only here; the constructor takes any Guid.
  if (guid.IsNil()) return nullptr;
  auto topic = std::make_unique<TopicImpl>(guid);
  topic->SetTitle(title);
  return topic;
}

TopicImpl::TopicImpl() = default;

TopicImpl::TopicImpl(const bcfcommon::Guid& guid) : guid_(guid) {}

TopicImpl::TopicImpl(const TopicImpl& other) : Topic() { Assign(other); }

TopicImpl::TopicImpl(const Topic& other) { Assign(other); }

TopicImpl& TopicImpl::operator=(const TopicImpl& other) {
  // Needs no self test, because Assign copies the lists and the view before it replaces them.
  Assign(other);
  return *this;
}

TopicImpl& TopicImpl::operator=(const Topic& other) {
  Assign(other);
  return *this;
}

TopicImpl::TopicImpl(const bcf30::Topic& other, bool shareBytes)
    : guid_(other.GetGuid()), title_(other.GetTitle()) {
  if (!other.GetReferenceLinks().empty()) {
    // Only the first link is kept; with none the member stays unset.
    reference_link_ = other.GetReferenceLinks().front();
  }
  if (const bcf30::Viewpoint* viewpoint =
          FirstViewpoint(other.GetViewpoints())) {
    viewpoint_ = std::make_unique<ViewpointImpl>(*viewpoint, shareBytes);
  }
  files_.reserve(other.GetFiles().size());
  for (const std::unique_ptr<bcf30::FileReference>& file : other.GetFiles()) {
    if (file) files_.push_back(std::make_unique<FileReferenceImpl>(*file));
  }
  comments_.reserve(other.GetComments().size());
  for (const auto& [guid, comment] : other.GetComments()) {
    if (comment) {
      // Keyed by the map's key, not by asking the comment. The topic's guid_ was set in the
      // initialiser list and can be handed on here.
      comments_.emplace(guid, std::make_unique<CommentImpl>(*comment, guid_));
    }
  }
}

TopicImpl::~TopicImpl() = default;

void TopicImpl::Assign(const Topic& other) {
  // All owned parts are copied before any member changes: an exception thrown while copying them
  // leaves the topic as it was, and other may be this same topic.
  auto files = bcfcommon::CopyList<FileReferenceImpl>(other.GetFiles());
  auto comments = bcfcommon::ConvertMap<CommentImpl, Comment>(other.GetComments());
  auto viewpoint = CopyViewpoint(other.GetViewpoint().get());

  guid_ = other.GetGuid();
  title_ = other.GetTitle();
  reference_link_ = other.GetReferenceLink();
  files_ = std::move(files);
  comments_ = std::move(comments);
  viewpoint_ = std::move(viewpoint);
}

bool TopicImpl::SetTitle(const std::string& title) {
  title_ = title;
  return true;
}

bool TopicImpl::SetReferenceLink(const std::optional<std::string>& link) {
  return bcfcommon::AssignOptionalString(reference_link_, link);
}

uint32_t TopicImpl::AddFile(const FileReference& file) {
  return bcfcommon::AddCopy<FileReferenceImpl>(files_, file);
}

bool TopicImpl::RemoveFile(uint32_t index) {
  return bcfcommon::RemoveAt(files_, index);
}

CommentInsertion TopicImpl::AddComment(const Comment& comment) {
  auto held = comments_.find(comment.GetGuid());
  // A comment already held under this Guid wins: the caller gets its position and false, and the
  // new one is not copied.
  if (held != comments_.end()) return {held, false};
  return comments_.emplace(comment.GetGuid(),
                           std::make_unique<CommentImpl>(comment));
}

bool TopicImpl::RemoveComment(const bcfcommon::Guid& guid) {
  return comments_.erase(guid) > 0;
}

void TopicImpl::SetViewpoint(const Viewpoint* viewpoint) {
  // Null clears the view. The copy is complete before the old view is destroyed, so the topic's
  // own viewpoint may be passed in.
  viewpoint_ = CopyViewpoint(viewpoint);
}

}  // namespace bcf10
