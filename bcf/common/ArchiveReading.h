// The steps that the archive readers of every version share: one task
// per markup entry (one topic of a Guid is kept, and a second clears the
// flag),
// one task per stored document and header file that a kept topic refers
// to, and the values in use added to the root's lists.
//
// The templates work on any version's topics and roots through the
// operations both versions name alike. Tasks only read the shared entry
// map; results are merged on the calling thread in launch order, and the
// shared flag is only ever cleared.

#ifndef BCF_COMMON_ARCHIVEREADING_H_
#define BCF_COMMON_ARCHIVEREADING_H_

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bcf/common/Entries.h"
#include "bcf/common/ExtensionSchema.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"
#include "bcf/common/Lists.h"
#include "bcf/common/ProjectFile.h"
#include "bcf/common/ReadResult.h"
#include "bcf/common/Tasks.h"

namespace bcfcommon {

// The name of the markup entry each kept topic was read from, so that the
// files it names are looked up beside it: a key of the entry map, valid
// while the map is.
using MarkupEntries = std::unordered_map<Guid, const std::string*>;

// Hands entries' bytes over to a model once every task that reads the
// entries is done. Each kept reference is counted first; then, when the
// entries are owned (the caller handed them over), the last reference to
// an entry takes its bytes and earlier ones a copy, so that an entry
// referred to once is never copied. Without owned entries every reference
// gets a copy. Used on one thread.
class EntryHandOver {
 public:
  // owned: the entries the bytes belong to, or null when they are only
  // borrowed.
  explicit EntryHandOver(FileMap* owned) : owned_(owned) {}

  // Counts one kept reference to bytes, an entry's bytes in the map.
  void Count(const std::vector<uint8_t>* bytes);
  // Makes room for count more references to different bytes at once, so
  // that counting them does not grow the table step by step.
  void Reserve(size_t count);

  // The bytes for one counted reference.
  std::vector<uint8_t> Take(const std::vector<uint8_t>* bytes);

  // True when the reference to bytes is the one left (or the entries are
  // borrowed, so that every reference gets a copy): TakeAlone then gives
  // the same as Take, and tasks may call both at once on different bytes.
  bool Alone(const std::vector<uint8_t>* bytes) const;
  std::vector<uint8_t> TakeAlone(const std::vector<uint8_t>* bytes) const;

 private:
  FileMap* owned_;
  std::unordered_map<const std::vector<uint8_t>*, size_t> uses_;
};

// The entries' bytes that elements read in a task take, recorded instead
// of copied: once every task that reads the entries is done, each claim is
// counted in an EntryHandOver and then given its bytes, moved for the last
// claim on an entry and copied for earlier ones. A claim holds the element
// that gives the bytes a home, so an element that is dropped must have its
// claims dropped with it (a reader collects an element's claims apart and
// appends them once the element is kept). Used by one task at a time.
class EntryClaims {
 public:
  using Give = std::function<void(std::vector<uint8_t>&&)>;

  // Records that give takes bytes, an entry's bytes in the map.
  void Claim(const std::vector<uint8_t>& bytes, Give give);

  // Appends other's claims after this one's.
  void Append(EntryClaims&& other);

  // The number of claims recorded, dropped ones included.
  size_t size() const { return claims_.size(); }

  // Drops the claims recorded from the begin-th up to the end-th (as size
  // counted them): they are neither counted nor given bytes, so that their
  // elements may go.
  void Drop(size_t begin, size_t end);

  // Counts every claim in handOver: all counting comes before any taking.
  void Count(EntryHandOver& handOver) const;

  // Gives every claim its bytes as if in the order they were recorded:
  // claims that are alone on their bytes take them in parallel tasks when
  // there are many, the others in order afterwards.
  void HandOver(EntryHandOver& handOver);

  bool empty() const { return claims_.empty(); }

 private:
  struct Record {
    const std::vector<uint8_t>* bytes;  // null once dropped
    Give give;
  };
  std::vector<Record> claims_;
};

template <class Topic>
struct TopicsRead {
  GuidMap<Topic> topics;
  MarkupEntries markups;
  // The entries' bytes that the kept topics' elements claim, when the
  // reader records claims instead of copying: appended as each topic is
  // kept, which spreads the work over the read instead of leaving it to
  // the end.
  EntryClaims claims;
  // Where each kept topic's claims lie in claims, so that a topic that
  // takes another's place drops the other's.
  std::unordered_map<Guid, std::pair<size_t, size_t>> claimRanges;
  // The worker that read each kept topic, when asked for.
  TopicWorkers workers;
};

// Appends the claims of the topic of guid, just kept, to read's.
template <class Topic>
void KeepClaims(TopicsRead<Topic>& read, const Guid& guid,
                EntryClaims&& claims) {
  if (claims.empty()) return;
  const size_t begin = read.claims.size();
  read.claims.Append(std::move(claims));
  read.claimRanges.emplace(guid, std::make_pair(begin, read.claims.size()));
}

// The names of the entries ending in "/markup.bcf", sorted: the entry map
// keeps no order of its own, so topics are read in this order. They point
// at the map's keys, valid as long as the map is left unchanged.
std::vector<const std::string*> MarkupEntryNames(const FileMap& entries);

// True when the topic of guid read from entry candidate takes the place of
// the one read from entry kept: only when candidate lies in the folder
// that the Guid names and kept does not.
bool TakesTopicPlace(const Guid& guid, const std::string& candidate,
                     const std::string& kept);

// Keeps a topic read from entry: the first of its Guid, unless a later
// one takes its place (TakesTopicPlace), with its claims and, when given,
// the worker that read it. A second topic of a Guid means one is left
// out, and clears ok.
template <class Topic>
void KeepTopic(TopicsRead<Topic>& read, std::unique_ptr<Topic> topic,
               const std::string* entry, std::atomic<bool>& ok,
               EntryClaims claims = {},
               std::optional<unsigned> worker = std::nullopt) {
  if (!topic) return;
  const Guid guid = topic->GetGuid();
  auto [kept, added] = read.topics.try_emplace(guid, std::move(topic));
  if (added) {
    read.markups.emplace(guid, entry);
    KeepClaims(read, guid, std::move(claims));
    if (worker) read.workers.emplace(guid, *worker);
    return;
  }
  ClearFlag(ok);
  const std::string*& keptEntry = read.markups[guid];
  if (TakesTopicPlace(guid, *entry, *keptEntry)) {
    kept->second = std::move(topic);
    keptEntry = entry;
    // The claims of the topic left out go with it.
    if (auto range = read.claimRanges.find(guid);
        range != read.claimRanges.end()) {
      read.claims.Drop(range->second.first, range->second.second);
      read.claimRanges.erase(range);
    }
    KeepClaims(read, guid, std::move(claims));
    if (worker) read.workers[guid] = *worker;
  }
}

// One task per entry ending in "/markup.bcf" (MarkupEntryNames), calling
// read(name, claims), which returns a ReadResult<Topic>, and then
// eachTopic, when given, on the topic read; claims is the task's own
// record of claimed bytes when record is true, else null (the elements
// copy their bytes). A topic read with omissions clears ok. Of several
// topics of one Guid, KeepTopic keeps one (moved in, not copied) with its
// claims, and clears ok. With noteWorkers, the result's workers name the
// worker that read each kept topic.
template <class Topic, class Read>
TopicsRead<Topic> ReadMarkupTopics(
    const FileMap& entries, std::atomic<bool>& ok, Read&& read,
    bool record = false, bool noteWorkers = false,
    const TopicFollowUp<Topic>& eachTopic = {}) {
  struct Result {
    std::unique_ptr<Topic> topic;
    const std::string* entry = nullptr;  // a key of entries
    EntryClaims claims;
    unsigned worker = 0;
  };
  const std::vector<const std::string*> names = MarkupEntryNames(entries);
  TaskList<Result> tasks;
  for (const std::string* name : names) {
    tasks.Start([&read, &ok, &name = *name, record, &eachTopic] {
      Result result;
      ReadResult<Topic> topic =
          read(name, record ? &result.claims : nullptr);
      if (!topic.ok) ClearFlag(ok);
      if (eachTopic && topic.object) eachTopic(*topic.object);
      result.topic = std::move(topic.object);
      result.entry = &name;
      result.worker = CurrentWorker();
      return result;
    });
  }
  TopicsRead<Topic> topics;
  // Sized once for every topic, rather than rehashed as they come in.
  topics.topics.reserve(names.size());
  topics.markups.reserve(names.size());
  if (record) topics.claimRanges.reserve(names.size());
  if (noteWorkers) topics.workers.reserve(names.size());
  tasks.TakeAll([&](Result result) {
    KeepTopic(topics, std::move(result.topic), result.entry, ok,
              std::move(result.claims),
              noteWorkers ? std::optional<unsigned>(result.worker)
                          : std::nullopt);
  });
  return topics;
}

// The bytes of a found entry for an element: with claims and bytes that are
// not empty the claim is recorded (give runs at the hand-over); otherwise
// assign takes a copy at once.
template <class Assign>
void ClaimOrCopy(EntryClaims* claims, const std::vector<uint8_t>& bytes,
                 EntryClaims::Give give, Assign&& assign) {
  if (claims != nullptr && !bytes.empty()) {
    claims->Claim(bytes, std::move(give));
  } else {
    assign(bytes);
  }
}

// Claims source for target, a member of an element that has its home:
// target takes the bytes at the hand-over. source is bytes a reader
// borrowed (CopyOrBorrow) instead of copying, or null for none; claims is
// set whenever the reader borrows.
template <class Target>
void ClaimInto(EntryClaims* claims, const std::vector<uint8_t>* source,
               Target& target) {
  if (source == nullptr || claims == nullptr) return;
  claims->Claim(*source, [&target](std::vector<uint8_t>&& bytes) {
    target = std::move(bytes);
  });
}

// Frees the entries' buffers in parallel tasks: many buffers given back by
// one thread would take longer than reading them did. meanwhile, when
// given, runs on the calling thread while the tasks free.
void ReleaseEntries(FileMap&& entries,
                    const std::function<void()>& meanwhile = {});

// The same after a read from the entries, with then(read), when given, as
// the work done meanwhile.
template <class Root>
void ReleaseEntries(FileMap&& entries, ReadResult<Root>& read,
                    const ReadFollowUp<Root>& then) {
  std::function<void()> meanwhile;
  if (then) meanwhile = [&then, &read] { then(read); };
  ReleaseEntries(std::move(entries), meanwhile);
}

// One stored file to look up: the folders of the topic that refers to it
// and the path its reference gives.
struct StoredLookup {
  TopicFolders folders;
  std::string path;
};

// The stored documents and header files of an archive, keyed by the
// topic's Guid folder and the path as the reference gives it (as the
// roots' GetDocument and GetFile name them).
struct StoredFilesRead {
  FileMap documents;
  FileMap files;
};

// One task per lookup (documents first, then header files), each found
// beside its markup, else in its Guid's folder; a name may leave the topic
// folder but never the archive. A lookup that finds nothing clears ok; of
// two lookups of one key the first found is kept. The bytes are handed
// over from owned (the entries themselves, when the caller handed them
// over) as EntryHandOver does, else copied; claims (may be null), the
// elements' claims on the same entries, are counted and handed over with
// them.
StoredFilesRead LookUpStoredFiles(const FileMap& entries,
                                  const std::vector<StoredLookup>& documents,
                                  const std::vector<StoredLookup>& files,
                                  std::atomic<bool>& ok,
                                  FileMap* owned = nullptr,
                                  EntryClaims* claims = nullptr);

// The internal path of a reference, or no value for a null or external
// reference; ok is cleared for a null reference and for an internal one
// whose path is missing or empty.
template <class Reference, class Path>
std::optional<std::string> InternalPath(const Reference* reference, Path&& path,
                                        std::atomic<bool>& ok) {
  if (reference == nullptr) {
    ClearFlag(ok);
    return std::nullopt;
  }
  if (reference->GetIsExternal()) return std::nullopt;
  std::optional<std::string> text = path(*reference);
  if (!text || text->empty()) {
    ClearFlag(ok);
    return std::nullopt;
  }
  return text;
}

// The stored documents and header files that the topics refer to
// (GetDocumentReferences with GetReferencedDocument, GetFiles with
// GetReference), read as LookUpStoredFiles does (owned and claims passed
// on).
template <class Topic>
StoredFilesRead ReadStoredFiles(const GuidMap<Topic>& topics,
                                const MarkupEntries& markups,
                                const FileMap& entries, std::atomic<bool>& ok,
                                FileMap* owned = nullptr,
                                EntryClaims* claims = nullptr) {
  std::vector<StoredLookup> documents;
  std::vector<StoredLookup> files;
  for (const auto& entry : topics) {
    const Guid& guid = entry.first;
    const auto& topic = entry.second;
    if (!topic) continue;
    // Made for the first stored file named: most topics name none.
    std::optional<TopicFolders> folders;
    auto folder = [&]() -> const TopicFolders& {
      if (!folders) {
        auto markup = markups.find(guid);
        if (markup == markups.end()) {
          folders.emplace(guid);
        } else {
          folders.emplace(*markup->second, guid);
        }
      }
      return *folders;
    };
    for (const auto& reference : topic->GetDocumentReferences()) {
      std::optional<std::string> path = InternalPath(
          reference.get(),
          [](const auto& r) { return r.GetReferencedDocument(); }, ok);
      if (path) documents.push_back({folder(), std::move(*path)});
    }
    for (const auto& file : topic->GetFiles()) {
      std::optional<std::string> path = InternalPath(
          file.get(), [](const auto& f) { return f.GetReference(); }, ok);
      if (path) files.push_back({folder(), std::move(*path)});
    }
  }
  return LookUpStoredFiles(entries, documents, files, ok, owned, claims);
}

// ---- Values in use ----

// Adds value to root's list of kind, creating the list
// (Extension::Create) when root has none. Root is a version's root with
// GetList and SetList.
template <class Extension, class Root, class Kind>
void AddListValue(Root& root, Kind kind, const std::string& value) {
  if (!root.GetList(kind)) root.SetList(kind, Extension::Create(kind));
  root.GetList(kind)->AddValue(value);
}

// The same when value is present.
template <class Extension, class Root, class Kind>
void AddListValue(Root& root, Kind kind,
                  const std::optional<std::string>& value) {
  if (value) AddListValue<Extension>(root, kind, *value);
}

// The values that part of a root's topics use, collected apart from the
// root by one task: lists of the version's Extension by Kind, made as
// AddListValue makes the root's (a list only where a value was added).
template <class Extension, class Kind>
class ListValues {
 public:
  const std::unique_ptr<Extension>& GetList(Kind kind) const {
    static const std::unique_ptr<Extension> kNone;
    auto found = lists_.find(kind);
    return found == lists_.end() ? kNone : found->second;
  }

  void SetList(Kind kind, std::unique_ptr<Extension> list) {
    lists_[kind] = std::move(list);
  }

  // Adds every value to root's list of its kind (AddListValue).
  template <class Root>
  void AddTo(Root& root) const {
    for (const auto& [kind, list] : lists_) {
      for (const std::string& value : list->GetValues()) {
        AddListValue<Extension>(root, kind, value);
      }
    }
  }

 private:
  std::map<Kind, std::unique_ptr<Extension>> lists_;
};

// Runs collect(lists, topic) for every topic of root that is not null,
// where lists is root itself or a ListValues of the version's Extension
// and Kind, so collect adds values with AddListValue and reads only the
// topic. Many topics are split into parts, one task each with lists of
// its own, which are then added to root's: the lists are sets, so they
// end up holding what one pass over the topics would add.
template <class Extension, class Kind, class Root, class Collect>
void CollectInParts(Root& root, Collect&& collect) {
  // A part this large collects for longer than its task and its lists
  // cost.
  constexpr size_t kTopicsPerPart = 256;
  using TopicPtr = typename std::remove_cvref_t<
      decltype(root.GetTopics())>::mapped_type;
  using Topic = typename TopicPtr::element_type;
  std::vector<const Topic*> topics;
  topics.reserve(root.GetTopics().size());
  for (const auto& [guid, topic] : root.GetTopics()) {
    if (topic) topics.push_back(topic.get());
  }
  const size_t parts = PartCount(topics.size(), kTopicsPerPart);
  if (parts <= 1) {
    for (const Topic* topic : topics) collect(root, *topic);
    return;
  }
  TaskList<ListValues<Extension, Kind>> tasks;
  StartParts(tasks, topics.size(), parts,
             [&topics, &collect](size_t begin, size_t end) {
               ListValues<Extension, Kind> lists;
               for (size_t i = begin; i < end; ++i) {
                 collect(lists, *topics[i]);
               }
               return lists;
             });
  tasks.TakeAll(
      [&root](ListValues<Extension, Kind> lists) { lists.AddTo(root); });
}

// True when one of root's lists of the kinds 1 to count holds a value: a
// root without project then needs one to name its extension schema.
template <class Kind, class Root>
bool HasListedValue(const Root& root, int count) {
  for (int kind = 1; kind <= count; ++kind) {
    const auto& list = root.GetList(static_cast<Kind>(kind));
    if (list && !list->GetValues().empty()) return true;
  }
  return false;
}

// Adds the values that topic and its comments use to lists (a root or a
// part's own, CollectInParts) of the version's Kind, with AddListValue
// (labels are not collected): the topic's type, status, priority, creation
// author, modifier and assignee (each when present), its snippet's type,
// and every comment's author and modifier; onComment(lists, comment) adds
// what the version's comments have besides.
template <class Extension, class Kind, class Lists, class Topic,
          class OnComment>
void AddTopicValues(Lists& lists, const Topic& topic, OnComment&& onComment) {
  AddListValue<Extension>(lists, Kind::TopicType, topic.GetTopicType());
  AddListValue<Extension>(lists, Kind::TopicStatus, topic.GetTopicStatus());
  AddListValue<Extension>(lists, Kind::Priority, topic.GetPriority());
  AddListValue<Extension>(lists, Kind::User, topic.GetCreationAuthor());
  AddListValue<Extension>(lists, Kind::User, topic.GetModifiedAuthor());
  AddListValue<Extension>(lists, Kind::User, topic.GetAssignedTo());
  if (const auto& snippet = topic.GetBimSnippet()) {
    AddListValue<Extension>(lists, Kind::SnippetType,
                            snippet->GetSnippetType());
  }
  for (const auto& [commentGuid, comment] : topic.GetComments()) {
    if (!comment) continue;
    AddListValue<Extension>(lists, Kind::User, comment->GetAuthor());
    AddListValue<Extension>(lists, Kind::User, comment->GetModifiedAuthor());
    onComment(lists, *comment);
  }
}

// Adds the values that root's topics and comments use to its lists of the
// version's Kind, creating the lists that are missing (AddTopicValues);
// onTopic(lists, topic) and onComment(lists, comment) add what the
// version has besides, to lists that are root or a part's own
// (CollectInParts). A root without project then gets the project
// "Unknown" (Project::Create) when one of its lists of the kinds 1 to
// kinds holds a value.
template <class Project, class Extension, class Kind, class Root, class OnTopic,
          class OnComment>
void CollectListValues(Root& root, int kinds, OnTopic&& onTopic,
                       OnComment&& onComment) {
  CollectInParts<Extension, Kind>(root, [&onTopic, &onComment](
                                            auto& lists, const auto& topic) {
    AddTopicValues<Extension, Kind>(lists, topic, onComment);
    onTopic(lists, topic);
  });
  if (!root.GetProject() && HasListedValue<Kind>(root, kinds)) {
    root.GetProject() = Project::Create("Unknown");
  }
}

// ---- The whole archive ----

// Reads the unzipped entries of a 2.0 or 2.1 archive into a new Root (the
// version's BCFImpl): its DetailedVersion; "project.bcfp" by schema's
// rules (its project a ProjectImpl); the extension schema it names, each
// simple type read by ExtensionImpl::ReadXml and stored by Root::SetList
// under its kind (a later type of a kind replaces an earlier one; one of
// no known name has no slot and is dropped, and clears ok); the topics,
// each read by readTopic(entries, name, owner, claims) in a task of its
// own (one topic of a Guid kept, ReadMarkupTopics); then collect(root)
// adds the values in use to the lists; then the stored documents and
// header files. With owned (the entries themselves, handed over by the
// caller) the topics' elements claim their bytes and the stored files'
// bytes move out of the entries, once every task is done (EntryHandOver),
// and the root's MutableTopicWorkers note the worker that read each topic;
// else they are copied. eachTopic, when given, runs on each topic in the
// task that read it. The root is returned also when ok is false.
template <class Root, class ProjectImpl, class ExtensionImpl, class Topic,
          class ReadTopic, class Collect>
ReadResult<Root> ReadArchiveEntries(
    const FileMap& entries, const std::optional<std::string>& detailedVersion,
    ProjectSchema schema, ReadTopic&& readTopic, Collect&& collect,
    FileMap* owned = nullptr, const TopicFollowUp<Topic>& eachTopic = {}) {
  auto root = std::make_unique<Root>();
  root->SetDetailedVersion(detailedVersion);
  std::atomic<bool> ok{true};
  ProjectFileRead file = ReadProjectFile(entries, schema);
  if (!file.ok) ClearFlag(ok);
  if (file.present) {
    auto project = std::make_unique<ProjectImpl>(file.projectId);
    static_cast<void>(project->SetName(file.name));
    root->GetProject() = std::move(project);
  }
  for (const SchemaSimpleType& type :
       ReadExtensionSchemaEntry(entries, file.extensionSchema, ok)) {
    ReadResult<ExtensionImpl> list = ExtensionImpl::ReadXml(type);
    if (!list.ok) ClearFlag(ok);
    const auto kind = list.object->GetKind();
    root->SetList(kind, std::move(list.object));
  }
  TopicsRead<Topic> read = ReadMarkupTopics<Topic>(
      entries, ok,
      [&entries, &readTopic, owner = root.get()](const std::string& name,
                                                 EntryClaims* claims) {
        return readTopic(entries, name, owner, claims);
      },
      owned != nullptr, owned != nullptr, eachTopic);
  root->GetTopics() = std::move(read.topics);
  root->MutableTopicWorkers() = std::move(read.workers);
  collect(*root);
  StoredFilesRead stored = ReadStoredFiles(root->GetTopics(), read.markups,
                                           entries, ok, owned, &read.claims);
  root->MutableDocuments() = std::move(stored.documents);
  root->MutableFiles() = std::move(stored.files);
  return {std::move(root), ok.load()};
}

}  // namespace bcfcommon

#endif  // BCF_COMMON_ARCHIVEREADING_H_
