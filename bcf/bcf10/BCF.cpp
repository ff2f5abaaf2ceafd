/*
 * Keeps topics and stored files in two separate maps, topics by Guid and bytes by the key
 * MakeEntryPath builds, and neither map is checked against the other. RemoveTopic therefore leaves
 * the topic's files stored, and SetFile accepts a topic that is not held.
 */
#include "bcf/bcf10/BCF.h"

#include "bcf/common/Lists.h"

#include <utility>

#include "bcf/bcf10/Topic.h"
#include "bcf/common/Entries.h"

namespace bcf10 {

std::unique_ptr<BCF> BCF::Create() { return std::make_unique<BCFImpl>(); }

BCFImpl::BCFImpl() = default;

BCFImpl::~BCFImpl() = default;

TopicInsertion BCFImpl::AddTopic(const Topic& topic) {
  // Looked up first so that no deep copy is made for a Guid that is already held.
  auto held = topics_.find(topic.GetGuid());
  if (held != topics_.end()) return {held, false};
  return topics_.emplace(topic.GetGuid(), std::make_unique<TopicImpl>(topic));
}

bool BCFImpl::RemoveTopic(const bcfcommon::Guid& guid) {
  return topics_.erase(guid) > 0;
}

std::optional<std::vector<uint8_t>> BCFImpl::GetFile(
    const bcfcommon::Guid& topic, const std::filesystem::path& name) const {
  auto it = files_.find(bcfcommon::MakeEntryPath(topic, name));
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

bool BCFImpl::SetFile(const bcfcommon::Guid& topic,
                      const std::filesystem::path& name,
                      const std::optional<std::vector<uint8_t>>& bytes) {
  return bcfcommon::SetFileData(files_, bcfcommon::MakeEntryPath(topic, name),
                                bytes);
}

TopicMap CopyTopics(const TopicMap& source) {
  return bcfcommon::ConvertMap<TopicImpl, Topic>(source);
}

void AssignTopics(TopicMap& target, const TopicMap& source) {
  // The copy is complete before target changes, so target and source may be the same map.
  TopicMap copy = CopyTopics(source);
  target.swap(copy);
}

}  // namespace bcf10
