// BCF: the in-memory form of one whole BCF 1.0 archive: its topics and the
// header files stored in the topics' folders. A 1.0 archive has no version
// file, project, extension lists or documents.
//
// A root is not locked. It is filled by one thread (a reader's calling
// thread, or the construction from a 3.0 root); writers' tasks only read
// it, so it must not change while a writer serialises it.

#ifndef BCF_BCF10_BCF_H_
#define BCF_BCF10_BCF_H_

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/Lists.h"

namespace bcf10 {

class Topic;

using TopicMap = std::unordered_map<bcfcommon::Guid, std::unique_ptr<Topic>>;

// What AddTopic hands back: the map entry of the Guid, and whether the
// copy went in (false: the held topic stayed).
using TopicInsertion = std::pair<TopicMap::iterator, bool>;

class BCF {
 public:
  // A new, empty root: no topics, no stored files.
  static std::unique_ptr<BCF> Create();

  BCF() = default;
  BCF(const BCF&) = delete;
  BCF& operator=(const BCF&) = delete;
  virtual ~BCF() = default;

  // Every topic under its Guid; an entry is null only when a null entry
  // was copied in.
  virtual const TopicMap& GetTopics() const = 0;

  // Stores a deep copy of topic under its Guid unless that Guid is held
  // already (the held topic then stays and the copy is not made). Returns
  // the map entry of the Guid and whether the copy was inserted.
  virtual TopicInsertion AddTopic(const Topic& topic) = 0;

  // Destroys the topic of that Guid; false when there is none.
  virtual bool RemoveTopic(const bcfcommon::Guid& guid) = 0;

  // A copy of the bytes stored under the topic's folder and name (the key
  // bcfcommon::MakeEntryPath builds; the lookup is exact); no value when
  // nothing is stored there.
  virtual std::optional<std::vector<uint8_t>> GetFile(
      const bcfcommon::Guid& topic,
      const std::filesystem::path& name) const = 0;

  // Stores (or replaces) the bytes under the topic's folder and name; no
  // value erases them. False for an empty key and for erasing what is not
  // stored.
  virtual bool SetFile(const bcfcommon::Guid& topic,
                       const std::filesystem::path& name,
                       const std::optional<std::vector<uint8_t>>& bytes) = 0;

  // Every stored file, keyed as GetFile and SetFile name them ("<topic's
  // lower-case Guid text>/<name>"): what writers serialise.
  virtual const bcfcommon::FileMap& GetFiles() const = 0;
};

// The root as readers and the construction from 3.0 build it: besides the
// operations of BCF it gives them the topic map and the stored files to
// fill directly.
class BCFImpl : public BCF {
 public:
  BCFImpl();
  ~BCFImpl() override;

  const TopicMap& GetTopics() const override { return topics_; }
  // The topic map itself, for code that inserts topics it built.
  TopicMap& MutableTopics() { return topics_; }
  TopicInsertion AddTopic(const Topic& topic) override;
  bool RemoveTopic(const bcfcommon::Guid& guid) override;

  std::optional<std::vector<uint8_t>> GetFile(
      const bcfcommon::Guid& topic,
      const std::filesystem::path& name) const override;
  bool SetFile(const bcfcommon::Guid& topic, const std::filesystem::path& name,
               const std::optional<std::vector<uint8_t>>& bytes) override;
  const bcfcommon::FileMap& GetFiles() const override { return files_; }
  bcfcommon::FileMap& MutableFiles() { return files_; }
  // The worker that read each topic (TopicWorkers), noted by a reader that
  // was handed its entries, so that the upgrade can free each topic on the
  // thread that allocated it; empty otherwise.
  bcfcommon::TopicWorkers& MutableTopicWorkers() { return topic_workers_; }

 private:
  TopicMap topics_;
  bcfcommon::FileMap files_;  // header files stored under topic folders
  bcfcommon::TopicWorkers topic_workers_;
};

// A new map with the same keys and deep copies of the topics (null stays
// null).
TopicMap CopyTopics(const TopicMap& source);

// Clears target and fills it with deep copies of source's topics; passing
// one map twice keeps its content.
void AssignTopics(TopicMap& target, const TopicMap& source);

}  // namespace bcf10

#endif  // BCF_BCF10_BCF_H_
