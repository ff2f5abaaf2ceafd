/*
 * Loads one version folder of sample archives into a fixture and offers lookups and a normalizer
 * for comparing models. SetUp fills samples_ with path, raw bytes and unzipped entries;
 * SampleNamed searches that list, and Read sends archive bytes through the shared reader_. The
 * free functions hold no state and work on what the caller passes in.
 */
#include "tests/archive/ConformanceSamples.h"

#include <optional>

#include "bcf/archive/Zip.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/common/Entries.h"
#include "bcf/common/Text.h"
#include "tests/support/TestSupport.h"

namespace bcftest {

std::string Schema30For(const std::string& name) {
  if (name == "bcf.version") return "version.xsd";
  if (name == "extensions.xml") return "extensions.xsd";
  if (name == "project.bcfp") return "project.xsd";
  if (name == "documents.xml") return "documents.xsd";
  // The slash is part of the match: "abc/markup.bcf" gets markup.xsd, while a bare "markup.bcf"
  // gets the empty result.
  if (name.ends_with("/markup.bcf")) return "markup.xsd";
  if (name.ends_with(".bcfv")) return "visinfo.xsd";
  return "";
}

void ClearBlankTexts(bcf30::BCF& bcf) {
  for (const auto& [guid, topic] : bcf.GetTopics()) {
    if (!topic) continue;
    const std::optional<std::string> description = topic->GetDescription();
    if (description && bcfcommon::IsBlank(*description)) {
      EXPECT_TRUE(topic->SetDescription(std::nullopt));
    }
    for (const auto& [commentGuid, comment] : topic->GetComments()) {
      const std::optional<std::string> text = comment->GetComment();
      if (text && bcfcommon::IsBlank(*text)) {
        EXPECT_TRUE(comment->SetComment(std::nullopt));
      }
    }
  }
}

// Only the entry's side is lower-cased, so name must already be lower-case: "Project.bcfp" would
// match nothing. The result points into entries and is valid only while that element lives;
// nullptr means no match.
const std::vector<uint8_t>* FindEntryIgnoringCase(
    const bcfcommon::FileMap& entries, const std::string& name) {
  for (const auto& [entry, bytes] : entries) {
    if (bcfcommon::ToLower(entry) == name) return &bytes;
  }
  return nullptr;
}

void ConformanceSamplesTest::SetUp() {
  BCF_CONFORMANCE_DIR_OR_SKIP(dir);
  dir_ = *dir;
  const std::string folder = std::string("samples/") + Folder();
  for (const std::filesystem::path& file :
       FilesBelow(dir_ / folder, {".bcf", ".bcfzip"})) {
    std::vector<uint8_t> bytes = ReadBytes(file);
    // Unzip before the next line moves bytes away.
    bcfcommon::FileMap entries = bcfcommon::ReadZip(bytes).entries;
    samples_.push_back({file, std::move(bytes), std::move(entries)});
  }
  ASSERT_FALSE(samples_.empty()) << "no samples in " << (dir_ / folder);
}

const ConformanceSample& ConformanceSamplesTest::SampleNamed(
    const std::string& stem) const {
  for (const ConformanceSample& sample : samples_) {
    if (sample.file.stem() == stem) return sample;
  }
  ADD_FAILURE() << "no sample " << stem;
  // ADD_FAILURE does not stop the test, so an empty static sample keeps the returned reference
  // valid.
  static const ConformanceSample kNone;
  return kNone;
}

std::unique_ptr<bcf30::BCF> ConformanceSamplesTest::Read(
    const std::vector<uint8_t>& archive, bcf30::ReadStatus* status) const {
  bcf30::ReadResult read = reader_->Read(archive);
  // ASSERT macros need a void function, so these checks only record a failure and the caller may
  // still receive null.
  EXPECT_TRUE(read.status == bcf30::ReadStatus::Success ||
              read.status == bcf30::ReadStatus::PartiallyRead)
      << static_cast<int>(read.status);
  EXPECT_NE(read.bcf, nullptr);
  if (status != nullptr) *status = read.status;
  return std::move(read.bcf);
}

}  // namespace bcftest
