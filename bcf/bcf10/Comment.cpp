#include "bcf/bcf10/Comment.h"

#include "bcf/bcf30/Comment.h"
#include "bcf/common/Text.h"

namespace bcf10 {

std::unique_ptr<Comment> Comment::Create(const bcfcommon::Guid& guid,
                                         const bcfcommon::Guid& topic,
                                         const bcfcommon::DateTime& date,
                                         const std::string& author,
                                         const std::string& comment) {
  if (guid.IsNil()) return nullptr;
  auto created = std::make_unique<CommentImpl>(guid);
  if (!created->SetTopic(topic) || !created->SetDate(date)) return nullptr;
  created->SetAuthor(author);
  created->SetComment(comment);
  return created;
}

CommentImpl::CommentImpl() : date_(bcfcommon::DefaultDateTime()) {}

CommentImpl::CommentImpl(const bcfcommon::Guid& guid)
    : guid_(guid), date_(bcfcommon::DefaultDateTime()) {}

CommentImpl::CommentImpl(const Comment& other)
    : guid_(other.GetGuid()),
      verbal_status_(other.GetVerbalStatus()),
      status_(other.GetStatus()),
      topic_(other.GetTopic()),
      date_(other.GetDate()),
      author_(other.GetAuthor()),
      comment_(other.GetComment()) {}

CommentImpl::CommentImpl(const bcf30::Comment& other,
                         const bcfcommon::Guid& topic)
    : guid_(other.GetGuid()),
      topic_(topic),
      date_(other.GetDate()),
      author_(other.GetAuthor()),
      comment_(other.GetComment().value_or(std::string())) {}

bool CommentImpl::SetVerbalStatus(const std::optional<std::string>& status) {
  return bcfcommon::AssignOptionalString(verbal_status_, status);
}

bool CommentImpl::SetTopic(const bcfcommon::Guid& topic) {
  return bcfcommon::SetGuidIfNotNil(topic_, topic);
}

bool CommentImpl::SetDate(const bcfcommon::DateTime& date) {
  return bcfcommon::SetDateTimeIfNotEpoch(date_, date);
}

bool CommentImpl::SetAuthor(const std::string& author) {
  author_ = author;
  return true;
}

bool CommentImpl::SetComment(const std::string& text) {
  comment_ = text;
  return true;
}

}  // namespace bcf10
