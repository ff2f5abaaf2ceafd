// Archives that lie about their topics or cost too much to parse, read
// through every version's reader.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/archive/Reader.h"
#include "bcf/archive/Writer.h"
#include "bcf/archive/Zip.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/common/Guid.h"
#include "bcf/common/XmlLimits.h"
#include "tests/support/ModelFixtures.h"
#include "tests/support/TestSupport.h"

namespace bcf30 {
namespace {

using bcfcommon::FileMap;
using bcfcommon::Guid;

const Version kVersions[] = {Version::BCF30, Version::BCF21, Version::BCF20,
                             Version::BCF10};

const char* Name(Version version) {
  switch (version) {
    case Version::BCF10: return "1.0";
    case Version::BCF20: return "2.0";
    case Version::BCF21: return "2.1";
    case Version::BCF30: return "3.0";
  }
  return "?";
}

// A model of topics titled "Topic <n>", written in version and unzipped.
FileMap Written(Version version, const std::vector<Guid>& guids) {
  std::unique_ptr<Project> project = Project::Create("Project");
  std::unique_ptr<BCF> root = BCF::Create(project.get());
  auto& impl = static_cast<BCFImpl&>(*root);
  bcftest::SetValues(impl, ExtensionKind::TopicType, {"Issue"});
  bcftest::SetValues(impl, ExtensionKind::TopicStatus, {"Open"});
  bcftest::SetValues(impl, ExtensionKind::User, {"a@example.com"});
  // Titles count from 0, so the first topic is the "Topic 0" that Retitled searches for.
  for (size_t i = 0; i < guids.size(); ++i) {
    std::unique_ptr<Topic> topic = Topic::Create(
        root.get(), guids[i], "Topic " + std::to_string(i), "Issue", "Open",
        bcftest::Date("2020-01-02T03:04:05Z"), "a@example.com");
    root->AddTopic(*topic);
  }
  SerializeResult written = Writer::Create()->Serialize(*root, version);
  // A function that returns a value cannot use ASSERT, so a failed write is recorded here and the
  // code goes on to unzip whatever was produced.
  EXPECT_EQ(written.status, WriteStatus::Success) << Name(version);
  return bcfcommon::ReadZip(written.archive).entries;
}

// Packs the entries and reads them from memory, which lets a test alter single files between
// writing and reading.
ReadResult ReadEntries(const FileMap& entries) {
  std::vector<uint8_t> bytes;
  bcfcommon::WriteZip(bytes, entries);
  return Reader::Create()->Read(bytes);
}

// The bytes with the title "Topic 0" renamed.
std::vector<uint8_t> Retitled(const std::vector<uint8_t>& markup,
                              const std::string& title) {
  std::string text = bcftest::AsText(markup);
  const size_t at = text.find("Topic 0");
  EXPECT_NE(at, std::string::npos);
  // Guards replace, which would throw std::out_of_range for npos; the failure is already recorded
  // above. 7 is the length of "Topic 0", and the new title may be longer or shorter.
  if (at != std::string::npos) text.replace(at, 7, title);
  return bcftest::AsBytes(text);
}

const Guid kGuid = bcfcommon::ParseGuid("3f2b9a3c-6c0e-4d55-9a43-0b8e21c9d7a1");

// The writer names a topic's own folder after its Guid in lower case.
std::string OwnMarkup() { return bcfcommon::FormatGuid(kGuid, false) + "/markup.bcf"; }

// Several markup files claim the same Guid and one topic survives. The Guid's own folder wins even
// over 0-copy, which sorts before it; without an own folder the first name in sorted order wins,
// here a-folder although it is listed third. The dropped copies make the read partial, not failed.
TEST(DuplicateTopicGuidTest, KeepsOneTopicAndReportsTheOmission) {
  struct Case {
    const char* name;
    // Markup entries of the one Guid and their titles; the own folder's
    // entry is named "own".
    std::vector<std::pair<std::string, std::string>> markups;
    const char* kept;
  } cases[] = {
      {"own folder before others",
       {{"own", "Own"}, {"0-copy/markup.bcf", "Copy"}, {"z-copy/markup.bcf", "Z"}},
       "Own"},
      {"first name when none is the own folder",
       {{"d-folder/markup.bcf", "D"},
        {"b-folder/markup.bcf", "B"},
        {"a-folder/markup.bcf", "A"},
        {"c-folder/markup.bcf", "C"}},
       "A"},
  };
  for (Version version : kVersions) {
    const FileMap written = Written(version, {kGuid});
    ASSERT_EQ(written.count(OwnMarkup()), 1u) << Name(version);
    {
      // The unaltered archive must read as Success, or the partial status below would say nothing
      // about duplicates.
      ReadResult read = ReadEntries(written);
      EXPECT_EQ(read.status, ReadStatus::Success) << Name(version);
    }
    for (const Case& c : cases) {
      FileMap entries = written;
      // Copied by value, since the erase on the next line destroys the entry's bytes.
      const std::vector<uint8_t> markup = entries.at(OwnMarkup());
      entries.erase(OwnMarkup());
      for (const auto& [entry, title] : c.markups) {
        entries[entry == "own" ? OwnMarkup() : entry] = Retitled(markup, title);
      }
      ReadResult read = ReadEntries(entries);
      EXPECT_EQ(read.status, ReadStatus::PartiallyRead)
          << Name(version) << ": " << c.name;
      ASSERT_NE(read.bcf, nullptr) << Name(version) << ": " << c.name;
      ASSERT_EQ(read.bcf->GetTopics().size(), 1u) << Name(version) << ": " << c.name;
      const auto& topic = read.bcf->GetTopics().begin()->second;
      EXPECT_EQ(topic->GetGuid(), kGuid) << Name(version) << ": " << c.name;
      EXPECT_EQ(topic->GetTitle(), c.kept) << Name(version) << ": " << c.name;
    }
  }
}

// Sets limits for one test and restores the previous ones.
class LimitsScope {
 public:
  // The limits are global state, so the old ones have to be saved before the new ones are set; the
  // member initialiser runs ahead of the body.
  explicit LimitsScope(const bcfcommon::ZipLimits& limits)
      : saved_(bcfcommon::GetZipLimits()) {
    bcfcommon::SetZipLimits(limits);
  }
  // Also runs when a failed ASSERT returns early from a test, so changed limits do not leak into
  // later ones.
  ~LimitsScope() { bcfcommon::SetZipLimits(saved_); }

 private:
  bcfcommon::ZipLimits saved_;
};

// What is set through SetZipLimits must show up in GetXmlLimits and again in GetZipLimits. The
// three values set here differ from each other, so a swapped field is noticed.
TEST(XmlLimitsTest, ZipLimitsCarryTheXmlLimits) {
  bcfcommon::ZipLimits limits = bcfcommon::GetZipLimits();
  // Lower bounds for the limits in force by default: 64 << 20 is 67108864 bytes and 1 << 20 is
  // 1048576 elements. The budget must cover at least one entry with the greatest permitted element
  // count.
  EXPECT_GE(limits.maxXmlEntrySize, uint64_t{64} << 20);
  EXPECT_GE(limits.maxXmlElements, uint64_t{1} << 20);
  EXPECT_GE(limits.xmlElementBudget, limits.maxXmlElements);
  limits.maxXmlEntrySize = 1000;
  limits.maxXmlElements = 20;
  limits.xmlElementBudget = 30;
  LimitsScope scope(limits);
  const bcfcommon::XmlLimits xml = bcfcommon::GetXmlLimits();
  EXPECT_EQ(xml.maxEntrySize, 1000u);
  EXPECT_EQ(xml.maxEntryElements, 20u);
  EXPECT_EQ(xml.elementBudget, 30u);
  const bcfcommon::ZipLimits back = bcfcommon::GetZipLimits();
  EXPECT_EQ(back.maxXmlEntrySize, 1000u);
  EXPECT_EQ(back.maxXmlElements, 20u);
  EXPECT_EQ(back.xmlElementBudget, 30u);
}

// The entry with comments after its root, so that it is the largest entry
// of its archive and the one with the most '<'.
std::vector<uint8_t> Padded(std::vector<uint8_t> xml) {
  // Each comment is 109 bytes long with one '<', so the entry grows by 21800 bytes and 200
  // brackets. XML allows comments after the root element, so the document stays well-formed.
  for (int i = 0; i < 200; ++i) {
    const std::string comment = "<!-- " + std::string(100, 'x') + " -->";
    xml.insert(xml.end(), comment.begin(), comment.end());
  }
  return xml;
}

// The element cap is measured in '<' characters, not in parsed elements, so the boundary values
// come from this same counter.
uint64_t Tags(const std::vector<uint8_t>& bytes) {
  return bcfcommon::CountMarkup(bytes.data(), bytes.size());
}

// The caps are inclusive: an entry exactly at both is read, while one byte or one '<' more makes
// it unreadable. The archive still yields a model, just without the topic whose markup was
// refused.
TEST(XmlLimitsTest, AnEntryOverACapReadsAsUnreadable) {
  for (Version version : kVersions) {
    FileMap entries = Written(version, {kGuid});
    std::vector<uint8_t>& markup = entries.at(OwnMarkup());
    markup = Padded(std::move(markup));
    // The caps below equal the markup's own numbers or one less, so the other entries must be
    // strictly smaller, or they would go over a cap too and blur the result.
    for (const auto& [name, bytes] : entries) {
      if (name == OwnMarkup()) continue;
      ASSERT_LT(bytes.size(), markup.size()) << Name(version) << ": " << name;
      ASSERT_LT(Tags(bytes), Tags(markup)) << Name(version) << ": " << name;
    }
    struct Case {
      const char* name;
      uint64_t size;
      uint64_t elements;
      ReadStatus status;
    } cases[] = {
        {"at both caps", markup.size(), Tags(markup), ReadStatus::Success},
        {"one byte over", markup.size() - 1, Tags(markup),
         ReadStatus::PartiallyRead},
        {"one '<' over", markup.size(), Tags(markup) - 1,
         ReadStatus::PartiallyRead},
    };
    for (const Case& c : cases) {
      // The previous case's scope has ended by now, so this copy starts from the original limits
      // again.
      bcfcommon::ZipLimits limits = bcfcommon::GetZipLimits();
      limits.maxXmlEntrySize = c.size;
      limits.maxXmlElements = c.elements;
      LimitsScope scope(limits);
      ReadResult read = ReadEntries(entries);
      EXPECT_EQ(read.status, c.status) << Name(version) << ": " << c.name;
      ASSERT_NE(read.bcf, nullptr) << Name(version) << ": " << c.name;
      const bool whole = c.status == ReadStatus::Success;
      EXPECT_EQ(read.bcf->GetTopics().count(kGuid), whole ? 1u : 0u)
          << Name(version) << ": " << c.name;
    }
  }
}

// An oversized version file fails the read with its own status instead of a partial one, since
// without it the reader has no version to go by. BCF10 is not in the list; entries.at would throw
// for an archive without a bcf.version.
TEST(XmlLimitsTest, AVersionFileOverACapIsNoVersion) {
  for (Version version : {Version::BCF30, Version::BCF21, Version::BCF20}) {
    FileMap entries = Written(version, {kGuid});
    std::vector<uint8_t>& file = entries.at("bcf.version");
    file = Padded(std::move(file));
    bcfcommon::ZipLimits limits = bcfcommon::GetZipLimits();
    limits.maxXmlEntrySize = file.size() - 1;
    LimitsScope scope(limits);
    EXPECT_EQ(ReadEntries(entries).status, ReadStatus::InvalidVersionFile)
        << Name(version);
  }
}

// Unlike the caps, the budget does not turn entries away: with a budget of 1, archives of 64
// topics still come back complete and as Success.
TEST(XmlLimitsTest, ABudgetBelowEveryEntryStillReadsTheArchive) {
  std::vector<Guid> guids;
  for (int i = 0; i < 64; ++i) {
    // The last two digits carry i in hexadecimal, padded to two places: 5 gives 05 and 63 gives
    // 3f. Without the padding the text would have 35 characters and parse as nil, and several
    // topics would share one Guid.
    std::string text = "00000000-0000-4000-8000-0000000000" +
                       std::string(i < 16 ? "0" : "") + [&] {
                         char hex[8];
                         std::snprintf(hex, sizeof hex, "%x", i);
                         return std::string(hex);
                       }();
    guids.push_back(bcfcommon::ParseGuid(text));
  }
  bcfcommon::ZipLimits limits = bcfcommon::GetZipLimits();
  limits.xmlElementBudget = 1;  // every entry alone is over it
  LimitsScope scope(limits);
  for (Version version : kVersions) {
    ReadResult read = ReadEntries(Written(version, guids));
    EXPECT_EQ(read.status, ReadStatus::Success) << Name(version);
    ASSERT_NE(read.bcf, nullptr) << Name(version);
    EXPECT_EQ(read.bcf->GetTopics().size(), guids.size()) << Name(version);
  }
}

// The count is higher than the number of elements: the opening tags of a and b, the comment, the
// CDATA start, the bracket inside it and the closing tag make 6, though there are two elements.
TEST(XmlLimitsTest, CountsEveryOpeningBracket) {
  const std::string text = "<a><b x='1'/><!-- c --><![CDATA[<]]></a>";
  EXPECT_EQ(bcfcommon::CountMarkup(
                reinterpret_cast<const uint8_t*>(text.data()), text.size()),
            6u);
  EXPECT_EQ(bcfcommon::CountMarkup(nullptr, 0), 0u);
}

// Counted in blocks: every length and start around the block size, and
// runs of brackets long enough to fill a block counter many times over.
TEST(XmlLimitsTest, CountsBracketsAtEveryLengthAndStart) {
  std::vector<uint8_t> text(20000);
  for (size_t i = 0; i < text.size(); ++i) {
    // 7919 is not divisible by 5, so the condition holds exactly when i is a multiple of 5; the
    // other bytes are letters.
    text[i] = (i * 7919) % 5 == 0 ? '<' : static_cast<uint8_t>('a' + i % 26);
  }
  auto naive = [](const uint8_t* data, size_t size) {
    return static_cast<uint64_t>(std::count(data, data + size, '<'));
  };
  for (size_t start = 0; start < 17; ++start) {
    // The sizes around 16 leave short tails after whole blocks. 4080 is 16 * 255, and 255 is the
    // most a one-byte counter can hold. The furthest read ends at 16 + 12345 = 12361, inside the
    // 20000 bytes.
    for (size_t size : {0u, 1u, 15u, 16u, 17u, 31u, 33u, 4079u, 4080u, 4081u,
                        4097u, 12345u}) {
      EXPECT_EQ(bcfcommon::CountMarkup(text.data() + start, size),
                naive(text.data() + start, size))
          << start << " " << size;
    }
  }
  // 70000 is above 65535, so a total kept in 16 bits would wrap.
  const std::vector<uint8_t> brackets(70000, '<');
  EXPECT_EQ(bcfcommon::CountMarkup(brackets.data(), brackets.size()), 70000u);
  EXPECT_EQ(bcfcommon::CountMarkup(brackets.data() + 3, 4081), 4081u);
}

}  // namespace
}  // namespace bcf30
