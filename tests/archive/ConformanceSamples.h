// What the conformance tests of the published sample archives share: the
// samples of one version folder loaded once per test, the reader and
// writer they go through, and the helpers for what is written.

#ifndef TESTS_ARCHIVE_CONFORMANCESAMPLES_H_
#define TESTS_ARCHIVE_CONFORMANCESAMPLES_H_

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bcf/archive/Reader.h"
#include "bcf/archive/Writer.h"
#include "bcf/common/FileMap.h"

namespace bcftest {

struct ConformanceSample {
  std::filesystem::path file;
  std::vector<uint8_t> bytes;
  bcfcommon::FileMap entries;  // unzipped, names lower-cased
};

// The schema of a written 3.0 entry, by its name; empty for binary ones.
std::string Schema30For(const std::string& name);

// The 3.0 writer leaves blank texts out: the model as it reads back, with
// every blank description and comment text absent.
void ClearBlankTexts(bcf30::BCF& bcf);

// The entry of an unzipped archive whose name, lower-cased, is name.
const std::vector<uint8_t>* FindEntryIgnoringCase(
    const bcfcommon::FileMap& entries, const std::string& name);

// A fixture over the samples below samples/<Folder()> of the conformance
// folder: skips without it (fails when it is required), fails when the
// folder holds no sample.
class ConformanceSamplesTest : public ::testing::Test {
 protected:
  virtual const char* Folder() const = 0;
  void SetUp() override;

  const ConformanceSample& SampleNamed(const std::string& stem) const;

  // The archive through the reader; fails the test unless it reads
  // completely or with omissions.
  std::unique_ptr<bcf30::BCF> Read(const std::vector<uint8_t>& archive,
                                   bcf30::ReadStatus* status = nullptr) const;

  std::filesystem::path dir_;
  std::vector<ConformanceSample> samples_;
  std::unique_ptr<bcf30::Reader> reader_ = bcf30::Reader::Create();
  std::unique_ptr<bcf30::Writer> writer_ = bcf30::Writer::Create();
};

}  // namespace bcftest

#endif  // TESTS_ARCHIVE_CONFORMANCESAMPLES_H_
