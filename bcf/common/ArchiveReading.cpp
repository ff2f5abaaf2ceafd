#include "bcf/common/ArchiveReading.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>

namespace bcfcommon {

namespace {

// What a task that looks a stored file up hands back. The bytes are those
// of the entry map, which outlives the tasks: only the result that is kept
// is copied.
struct [[nodiscard]] FoundEntry {
  std::string key;
  const std::vector<uint8_t>* bytes = nullptr;  // null when not found
};

void StartLookups(TaskList<FoundEntry>& tasks, const FileMap& entries,
                  const std::vector<StoredLookup>& lookups) {
  for (const StoredLookup& lookup : lookups) {
    tasks.Start([&entries, &lookup] {
      EntryLookup entry = lookup.folders.FindStored(entries, lookup.path);
      // Stored under the topic's Guid and the path as it stands, as
      // GetDocument and GetFile name it.
      return FoundEntry{
          MakeEntryPath(lookup.folders.topic(),
                        std::filesystem::path(std::u8string(
                            lookup.path.begin(), lookup.path.end()))),
          entry.found ? &entry.bytes : nullptr};
    });
  }
}

// The kept lookups, the first found of each key, counted for the hand-over.
std::vector<FoundEntry> TakeFound(TaskList<FoundEntry>& tasks,
                                  std::atomic<bool>& ok,
                                  EntryHandOver& handOver) {
  std::unordered_map<std::string, bool> keys;
  std::vector<FoundEntry> kept;
  tasks.TakeAll([&](FoundEntry found) {
    if (found.bytes == nullptr) {
      ClearFlag(ok);
      return;
    }
    if (keys.try_emplace(found.key, true).second) {
      handOver.Count(found.bytes);
      kept.push_back(std::move(found));
    }
  });
  return kept;
}

FileMap HandOver(std::vector<FoundEntry>& kept, EntryHandOver& handOver) {
  FileMap stored;
  stored.reserve(kept.size());
  for (FoundEntry& found : kept) {
    stored.emplace(std::move(found.key), handOver.Take(found.bytes));
  }
  return stored;
}

}  // namespace

void EntryHandOver::Count(const std::vector<uint8_t>* bytes) {
  if (owned_ != nullptr) ++uses_[bytes];
}

void EntryHandOver::Reserve(size_t count) {
  if (owned_ != nullptr) uses_.reserve(uses_.size() + count);
}

std::vector<uint8_t> EntryHandOver::Take(const std::vector<uint8_t>* bytes) {
  if (owned_ == nullptr) return *bytes;
  auto use = uses_.find(bytes);
  if (use == uses_.end() || --use->second > 0) return *bytes;
  return TakeAlone(bytes);
}

bool EntryHandOver::Alone(const std::vector<uint8_t>* bytes) const {
  if (owned_ == nullptr) return true;
  auto use = uses_.find(bytes);
  return use != uses_.end() && use->second == 1;
}

std::vector<uint8_t> EntryHandOver::TakeAlone(
    const std::vector<uint8_t>* bytes) const {
  if (owned_ == nullptr) return *bytes;
  // The last reference: the bytes belong to the owned entries, which the
  // caller gave up, so they are moved rather than copied.
  return std::move(*const_cast<std::vector<uint8_t>*>(bytes));
}

void EntryClaims::Claim(const std::vector<uint8_t>& bytes, Give give) {
  claims_.push_back({&bytes, std::move(give)});
}

void EntryClaims::Append(EntryClaims&& other) {
  if (claims_.empty()) {
    claims_ = std::move(other.claims_);
  } else {
    claims_.insert(claims_.end(), std::make_move_iterator(other.claims_.begin()),
                   std::make_move_iterator(other.claims_.end()));
  }
  other.claims_.clear();
}

void EntryClaims::Drop(size_t begin, size_t end) {
  for (size_t i = begin; i < end && i < claims_.size(); ++i) {
    claims_[i] = Record{nullptr, nullptr};
  }
}

void EntryClaims::Count(EntryHandOver& handOver) const {
  handOver.Reserve(claims_.size());
  for (const Record& claim : claims_) {
    if (claim.bytes != nullptr) handOver.Count(claim.bytes);
  }
}

void EntryClaims::HandOver(EntryHandOver& handOver) {
  // Below this many claims, tasks cost more than they share out.
  constexpr size_t kClaimsPerPart = 512;
  const size_t parts = PartCount(claims_.size(), kClaimsPerPart);
  if (parts <= 1) {
    for (Record& claim : claims_) {
      if (claim.bytes != nullptr) claim.give(handOver.Take(claim.bytes));
    }
    claims_.clear();
    return;
  }
  // Each claim that is alone on its bytes writes only its own element and
  // reads only its own bytes. A claim that shares its bytes keeps its
  // place among the others: earlier ones copy, the last one moves.
  TaskList<std::vector<size_t>> tasks;
  StartParts(tasks, claims_.size(), parts,
             [this, &handOver](size_t begin, size_t end) {
               std::vector<size_t> shared;
               for (size_t i = begin; i < end; ++i) {
                 Record& claim = claims_[i];
                 if (claim.bytes == nullptr) continue;
                 if (handOver.Alone(claim.bytes)) {
                   claim.give(handOver.TakeAlone(claim.bytes));
                 } else {
                   shared.push_back(i);
                 }
               }
               return shared;
             });
  // Every task is done before the shared claims count down, which tasks
  // would otherwise see.
  std::vector<std::vector<size_t>> shared;
  shared.reserve(tasks.size());
  tasks.TakeAll([&shared](std::vector<size_t> part) {
    shared.push_back(std::move(part));
  });
  for (const std::vector<size_t>& part : shared) {
    for (size_t i : part) claims_[i].give(handOver.Take(claims_[i].bytes));
  }
  claims_.clear();
}

void ReleaseEntries(FileMap&& entries,
                    const std::function<void()>& meanwhile) {
  ForgetEntries(entries);
  FileMap released = std::move(entries);
  if (CurrentEntryFill() != nullptr) {
    // The parsed files went as they were read and the stored bytes moved
    // into the model: mostly names and nodes are left, which this thread
    // allocated and frees faster than it could hand them out (tasks
    // freeing them would queue on its heap's lock), while a task runs
    // meanwhile and another frees what the fill kept to put the parsed
    // files back.
    TaskList<void> tasks;
    if (meanwhile) tasks.Start(meanwhile);
    tasks.Start([] { DiscardEntryFill(); });
    tasks.Flush();
    FileMap().swap(released);
    for (size_t i = 0; i < tasks.size(); ++i) tasks.Take(i);
    return;
  }
  const size_t parts = PartCount(released.size(), 64);
  if (parts <= 1) {
    if (meanwhile) meanwhile();
    return;
  }
  // Whole nodes are handed out, names and bytes with them: freeing the
  // names and nodes of ten thousand entries on this thread alone takes
  // about as long as freeing their buffers. Taking the first node each
  // time costs no search.
  std::vector<FileMap::node_type> nodes;
  nodes.reserve(released.size());
  while (!released.empty()) nodes.push_back(released.extract(released.begin()));
  // In address order each task frees buffers that lie together, mostly
  // in the heap of one allocating thread, so that the tasks do not queue
  // on each other's heap locks.
  std::sort(nodes.begin(), nodes.end(),
            [](const FileMap::node_type& a, const FileMap::node_type& b) {
              return std::less<const uint8_t*>()(a.mapped().data(),
                                                 b.mapped().data());
            });
  TaskList<void> tasks;
  StartParts(tasks, nodes.size(), parts, [&nodes](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) nodes[i] = FileMap::node_type();
  });
  tasks.Flush();
  if (meanwhile) meanwhile();
  for (size_t i = 0; i < tasks.size(); ++i) tasks.Take(i);
}

std::vector<const std::string*> MarkupEntryNames(const FileMap& entries) {
  // The map's buckets are shared out: walking a hundred thousand nodes,
  // each name a miss in the cache, took one thread 10 to 20 ms. Each part
  // is sorted in its task and the sorted parts merged here.
  auto less = [](const std::string* a, const std::string* b) {
    return *a < *b;
  };
  auto find = [&entries, &less](size_t begin, size_t end) {
    std::vector<const std::string*> found;
    for (size_t b = begin; b < end; ++b) {
      for (auto it = entries.begin(b); it != entries.end(b); ++it) {
        if (it->first.ends_with("/markup.bcf")) found.push_back(&it->first);
      }
    }
    std::sort(found.begin(), found.end(), less);
    return found;
  };
  const size_t buckets = entries.bucket_count();
  const size_t parts = PartCount(buckets, 4096);
  if (parts <= 1) return find(0, buckets);
  TaskList<std::vector<const std::string*>> tasks;
  StartParts(tasks, buckets, parts, find);
  std::vector<const std::string*> names;
  std::vector<size_t> runs;  // where each sorted part begins in names
  tasks.TakeAll([&](std::vector<const std::string*> part) {
    runs.push_back(names.size());
    names.insert(names.end(), part.begin(), part.end());
  });
  // Neighbouring runs merged pairwise until one is left.
  while (runs.size() > 1) {
    std::vector<size_t> merged;
    for (size_t r = 0; r < runs.size(); r += 2) {
      merged.push_back(runs[r]);
      if (r + 1 == runs.size()) break;
      const size_t end = r + 2 < runs.size() ? runs[r + 2] : names.size();
      std::inplace_merge(names.begin() + static_cast<ptrdiff_t>(runs[r]),
                         names.begin() + static_cast<ptrdiff_t>(runs[r + 1]),
                         names.begin() + static_cast<ptrdiff_t>(end), less);
    }
    runs = std::move(merged);
  }
  return names;
}

bool TakesTopicPlace(const Guid& guid, const std::string& candidate,
                     const std::string& kept) {
  const std::string own = FormatGuid(guid, false) + "/markup.bcf";
  return candidate == own && kept != own;
}

StoredFilesRead LookUpStoredFiles(const FileMap& entries,
                                  const std::vector<StoredLookup>& documents,
                                  const std::vector<StoredLookup>& files,
                                  std::atomic<bool>& ok, FileMap* owned,
                                  EntryClaims* claims) {
  TaskList<FoundEntry> documentTasks;
  TaskList<FoundEntry> fileTasks;
  StartLookups(documentTasks, entries, documents);
  StartLookups(fileTasks, entries, files);
  EntryHandOver handOver(owned);
  std::vector<FoundEntry> keptDocuments = TakeFound(documentTasks, ok, handOver);
  std::vector<FoundEntry> keptFiles = TakeFound(fileTasks, ok, handOver);
  if (claims != nullptr) claims->Count(handOver);
  StoredFilesRead read;
  read.documents = HandOver(keptDocuments, handOver);
  read.files = HandOver(keptFiles, handOver);
  if (claims != nullptr) claims->HandOver(handOver);
  return read;
}

}  // namespace bcfcommon
