/*
 * Holds what the fuzz targets share: limits for the process, a round-trip check for archive bytes,
 * and valid archives whose single entries can be replaced. Prepare runs once before any input.
 * CheckArchive accepts any refusal of the input itself, but once a model has been read, failing to
 * write it or to read it back aborts the process. BaseEntries supplies the valid entries, and
 * EntryKinds with its two lookups tells which of them to replace.
 */
#include "FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>

#include "bcf/archive/Writer.h"
#include "bcf/archive/Zip.h"
#include "bcf/common/Tasks.h"
#include "bench/SyntheticArchive.h"

namespace bcffuzz {

namespace {

// A partial read counts as readable, so damaged archives that still give a model go through the
// round trip as well.
bool Readable(bcf30::ReadStatus status) {
  return status == bcf30::ReadStatus::Success ||
         status == bcf30::ReadStatus::PartiallyRead;
}

const char* VersionName(bcf30::Version version) {
  switch (version) {
    case bcf30::Version::BCF10: return "1.0";
    case bcf30::Version::BCF20: return "2.0";
    case bcf30::Version::BCF21: return "2.1";
    case bcf30::Version::BCF30: return "3.0";
  }
  return "?";
}

// Aborting makes the fuzzer report the input as a crash. It is not an exception, so a call from
// inside a try block in CheckArchive is not caught there.
[[noreturn]] void Fail(const char* what, bcf30::Version version, int status) {
  std::fprintf(stderr, "round trip in %s: %s (status %d)\n",
               VersionName(version), what, status);
  std::abort();
}

bool EndsWith(const std::string& text, const char* suffix) {
  return text.ends_with(suffix);
}

}  // namespace

void Prepare() {
  // Starts from the current limits, so that those not set below keep their values.
  bcfcommon::ZipLimits limits = bcfcommon::GetZipLimits();
  // The shifts by 20 count in units of 1048576: 32 MiB for an entry, 96 MiB in total and 16 MiB
  // for an XML entry.
  limits.maxEntrySize = uint64_t{32} << 20;
  limits.maxTotalSize = uint64_t{96} << 20;
  limits.maxEntryCount = 20000;
  limits.maxXmlEntrySize = uint64_t{16} << 20;
  limits.maxXmlElements = uint64_t{1} << 20;
  limits.xmlElementBudget = uint64_t{2} << 20;
  bcfcommon::SetZipLimits(limits);
  bcfcommon::SetWorkerLimit(1);
}

std::vector<uint8_t> Zip(const bcfcommon::FileMap& entries) {
  std::vector<uint8_t> bytes;
  bcfcommon::WriteZip(bytes, entries);
  return bytes;
}

void CheckArchive(const std::vector<uint8_t>& archive) {
  // Reader and writer are created on the first call and reused for all later inputs.
  static const std::unique_ptr<bcf30::Reader> reader = bcf30::Reader::Create();
  static const std::unique_ptr<bcf30::Writer> writer = bcf30::Writer::Create();
  bcf30::ReadResult first;
  std::optional<bcf30::Version> version;
  try {
    first = reader->Read(archive);
    if (!Readable(first.status)) return;
    version = reader->GetVersion(archive).version;
  } catch (const std::exception&) {
    // Damaged zip data ends the read with the zip layer's error.
    return;
  }
  if (!first.bcf) Fail("no model", bcf30::Version::BCF30, 0);
  // Version 3.0 is always tried, and the archive's own version too if it differs: a 2.1 archive is
  // written as 3.0 and 2.1, a 3.0 archive only once.
  std::vector<bcf30::Version> versions = {bcf30::Version::BCF30};
  if (version && *version != bcf30::Version::BCF30) {
    versions.push_back(*version);
  }
  for (bcf30::Version v : versions) {
    // This call stands outside the try blocks, so an exception while writing is not swallowed but
    // leaves the function.
    bcf30::SerializeResult written = writer->Serialize(*first.bcf, v);
    if (written.status != bcf30::WriteStatus::Success &&
        written.status != bcf30::WriteStatus::PartiallyWritten) {
      Fail("the model does not write", v, static_cast<int>(written.status));
    }
    // A 1.0 archive of a model without topics has no entries at all, and
    // reads as an empty archive.
    if (v == bcf30::Version::BCF10 && first.bcf->GetTopics().empty()) continue;
    try {
      bcf30::ReadResult second = reader->Read(written.archive);
      // Only the status of the second read is checked; the two models are not compared.
      if (!Readable(second.status)) {
        Fail("what was written does not read", v,
             static_cast<int>(second.status));
      }
    } catch (const std::exception& error) {
      std::fprintf(stderr, "%s\n", error.what());
      Fail("what was written throws", v, -1);
    }
  }
}

// Built on the first call and then only read, so callers must copy the map before they replace an
// entry. The fixed count and seed, one topic and seed 7, give every version the same model. A
// version that is not in kVersions makes at() throw.
const bcfcommon::FileMap& BaseEntries(bcf30::Version version) {
  static const std::map<bcf30::Version, bcfcommon::FileMap> bases = [] {
    std::map<bcf30::Version, bcfcommon::FileMap> made;
    std::unique_ptr<bcf30::BCF> model = bcfbench::MakeSyntheticModel(1, 7);
    std::unique_ptr<bcf30::Writer> writer = bcf30::Writer::Create();
    for (bcf30::Version v : kVersions) {
      bcf30::SerializeResult written = writer->Serialize(*model, v);
      if (written.archive.empty()) Fail("the base does not write", v, 0);
      made[v] = bcfcommon::ReadZip(written.archive).entries;
    }
    return made;
  }();
  return bases.at(version);
}

// The order of each version list matters: the entry fuzzer picks by the first input byte modulo
// the list's size. For markup, byte 5 gives 5 % 4 = 1, which is 2.1; reordering would change what
// saved inputs mean.
const std::vector<EntryKind>& EntryKinds() {
  using bcf30::Version;
  static const std::vector<EntryKind> kinds = {
      {"markup",
       {Version::BCF30, Version::BCF21, Version::BCF20, Version::BCF10},
       [](const std::string& e) { return EndsWith(e, "/markup.bcf"); },
       "00000000-0000-4000-8000-000000000001/markup.bcf"},
      {"viewpoint",
       {Version::BCF30, Version::BCF21, Version::BCF20, Version::BCF10},
       [](const std::string& e) { return EndsWith(e, ".bcfv"); },
       "00000000-0000-4000-8000-000000000001/viewpoint.bcfv"},
      {"project",
       {Version::BCF30, Version::BCF21, Version::BCF20},
       [](const std::string& e) { return e == "project.bcfp"; },
       "project.bcfp"},
      {"extensions",
       {Version::BCF30},
       [](const std::string& e) { return e == "extensions.xml"; },
       "extensions.xml"},
      {"documents",
       {Version::BCF30},
       [](const std::string& e) { return e == "documents.xml"; },
       "documents.xml"},
      {"version",
       {Version::BCF30, Version::BCF21, Version::BCF20},
       [](const std::string& e) { return e == "bcf.version"; },
       "bcf.version"},
      {"schema",
       {Version::BCF21, Version::BCF20},
       [](const std::string& e) { return EndsWith(e, ".xsd"); },
       "extensions.xsd"},
  };
  return kinds;
}

// The pointer leads into the static list and stays valid while the program runs; an unknown name
// gives null.
const EntryKind* FindEntryKind(const std::string& name) {
  for (const EntryKind& kind : EntryKinds()) {
    if (name == kind.name) return &kind;
  }
  return nullptr;
}

std::string EntryOfKind(const EntryKind& kind,
                        const bcfcommon::FileMap& entries) {
  std::string found;
  for (const auto& [name, bytes] : entries) {
    // Takes the smallest matching name, so the choice does not depend on the order of the map. Of
    // "a/1.bcfv" and "a/2.bcfv" it is the first.
    if (kind.matches(name) && (found.empty() || name < found)) found = name;
  }
  // Without a match the fallback name is used, so the caller adds a new entry to the archive
  // instead of replacing one.
  return found.empty() ? std::string(kind.fallback) : found;
}

}  // namespace bcffuzz
