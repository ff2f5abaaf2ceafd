#include "bcf/archive/Versions.h"

#include <cstring>
#include <memory>
#include <utility>

#include "bcf/archive/upgrade/Upgrade.h"
#include "bcf/bcf10/Archive.h"
#include "bcf/bcf10/BCF.h"
#include "bcf/bcf20/Archive.h"
#include "bcf/bcf20/BCF.h"
#include "bcf/bcf21/Archive.h"
#include "bcf/bcf21/BCF.h"
#include "bcf/bcf30/Archive.h"
#include "bcf/common/ArchiveReading.h"

namespace bcf30 {

namespace {

bcfcommon::ReadResult<BCF> Read30(bcfcommon::FileMap&& entries,
                                  const bcfcommon::VersionInfo&) {
  return ReadArchive(std::move(entries));
}

// An empty DetailedVersion is passed on as none.
std::optional<std::string> DetailedVersion(const bcfcommon::VersionInfo& info) {
  if (info.detailedVersion.empty()) return std::nullopt;
  return info.detailedVersion;
}

// The 2.1 model is read from the entries handed over, so that its stored
// bytes move out of them, and each topic's views are upgraded in the task
// that read it; the upgrade takes the model over, moves its bytes on and
// destroys each topic once converted, while the rest of the entries is
// released: at most the entries' bytes are held once.
bcfcommon::ReadResult<BCF> Read21(bcfcommon::FileMap&& entries,
                                  const bcfcommon::VersionInfo& info) {
  bcfcommon::ReadResult<BCF> upgraded;
  static_cast<void>(bcf21::ReadArchive(
      std::move(entries), DetailedVersion(info),
      [&upgraded](bcfcommon::ReadResult<bcf21::BCF>& read) {
        upgraded = {UpgradeBCF21(std::move(read.object)), read.ok};
      },
      [](bcf21::Topic& topic) { UpgradeTopicViews(topic); }));
  return upgraded;
}

// A 1.0 archive has no lists: the upgraded root gets the required ones and
// the values its topics use.
bcfcommon::ReadResult<BCF> Read10(bcfcommon::FileMap&& entries,
                                  const bcfcommon::VersionInfo&) {
  bcfcommon::ReadResult<BCF> upgraded;
  static_cast<void>(bcf10::ReadArchive(
      std::move(entries), [&upgraded](bcfcommon::ReadResult<bcf10::BCF>& read) {
        upgraded = {UpgradeBCF10(std::move(read.object)), read.ok};
        auto* root = static_cast<BCFImpl*>(upgraded.object.get());
        AddRequiredExtensions(*root);
        CollectExtensionValues(*root);
      }));
  return upgraded;
}

// An older version's entries borrow from the model built for it, which
// the result keeps until the entries are written; that model borrows its
// stored bytes from bcf, which outlives the entries.
template <class Model>
bcfcommon::WriteEntriesResult Kept(std::unique_ptr<Model> model, bool ok) {
  std::shared_ptr<const Model> kept(std::move(model));
  bcfcommon::WriteEntriesResult written = WriteArchiveEntries(*kept);
  written.keeper = std::move(kept);
  written.ok = written.ok && ok;
  return written;
}

bcfcommon::WriteEntriesResult Write10(const BCF& bcf) {
  bcfcommon::ReadResult<bcf10::BCF> model = bcf10::ConvertForWriting(bcf);
  return Kept(std::move(model.object), model.ok);
}

bcfcommon::ReadResult<BCF> Read20(bcfcommon::FileMap&& entries,
                                  const bcfcommon::VersionInfo& info) {
  // The views are upgraded as each topic is read, as for 2.1. Unlike 2.1
  // and 1.0, the entries are released before the upgrade: a 2.0 upgrade
  // frees more older objects than it moves, and those of the topics this
  // thread read, freed by other workers while this thread frees the
  // entries, queue on its heap's lock. Measured, overlapping the two was
  // slower, also with the views upgraded early.
  bcfcommon::ReadResult<bcf20::BCF> read = bcf20::ReadArchive(
      std::move(entries), DetailedVersion(info),
      [](bcf20::Topic& topic) { UpgradeTopicViews(topic); });
  return {UpgradeBCF20(std::move(read.object)), read.ok};
}

bcfcommon::WriteEntriesResult Write20(const BCF& bcf) {
  return Kept(bcf20::ConvertForWriting(bcf), true);
}

bcfcommon::WriteEntriesResult Write21(const BCF& bcf) {
  return Kept(bcf21::ConvertForWriting(bcf), true);
}

// Oldest first.
constexpr VersionRow kVersions[] = {
    {"1.0", nullptr, bcfcommon::VersionId::BCF10, Version::BCF10, &Read10,
     &Write10},
    {"2.0", "2.0", bcfcommon::VersionId::BCF20, Version::BCF20, &Read20,
     &Write20},
    {"2.1", "2.1", bcfcommon::VersionId::BCF21, Version::BCF21, &Read21,
     &Write21},
    {"3.0", "3.0", bcfcommon::VersionId::BCF30, Version::BCF30, &Read30,
     &WriteArchiveEntries},
};

template <typename Match>
const VersionRow* FindRow(Match&& match) {
  for (const VersionRow& row : kVersions) {
    if (match(row)) return &row;
  }
  return nullptr;
}

}  // namespace

std::span<const VersionRow> Versions() { return kVersions; }

const VersionRow* FindVersion(Version version) {
  return FindRow([&](const VersionRow& row) { return row.version == version; });
}

const VersionRow* FindVersion(bcfcommon::VersionId id) {
  return FindRow([&](const VersionRow& row) { return row.id == id; });
}

const VersionRow* FindVersionByName(const std::string& name) {
  return FindRow([&](const VersionRow& row) { return name == row.name; });
}

const VersionRow* FindVersionByFileId(const std::string& fileId) {
  return FindRow([&](const VersionRow& row) {
    return row.fileId != nullptr && fileId == row.fileId;
  });
}

const char* ReadStatusText(ReadStatus status) {
  switch (status) {
    case ReadStatus::Success: return "complete";
    case ReadStatus::CannotReadFile: return "file cannot be read";
    case ReadStatus::EmptyArchive: return "archive has no entries";
    case ReadStatus::InvalidVersionFile: return "invalid bcf.version";
    case ReadStatus::UnsupportedVersion: return "unsupported BCF version";
    case ReadStatus::PartiallyRead: return "read with omissions";
  }
  return "unknown status";
}

const char* WriteStatusText(WriteStatus status) {
  switch (status) {
    case WriteStatus::Success: return "complete";
    case WriteStatus::PartiallyWritten: return "written with omissions";
    case WriteStatus::UnsupportedVersion: return "unsupported version";
    case WriteStatus::CannotWriteFile: return "file cannot be written";
    case WriteStatus::CannotCreateArchive: return "archive cannot be created";
  }
  return "unknown status";
}

}  // namespace bcf30
