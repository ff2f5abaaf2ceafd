// bcf_fuzz_seeds CONFORMANCE_DIR OUT_DIR: the seed corpora of the fuzz
// targets, made from the sample archives. OUT_DIR/<target>/ receives
//   fuzz_archive        every sample archive as it stands;
//   fuzz_entry_<kind>   every entry of that kind of every sample whose
//                       version the target covers, behind the byte that
//                       selects that version;
//   fuzz_date, fuzz_number, fuzz_guid
//                       the element texts and attribute values of the
//                       samples' XML that read as such a value.
// Files are named by a hash of their bytes, so a second run adds nothing.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "FuzzSupport.h"
#include "bcf/archive/Zip.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/Guid.h"
#include "bcf/common/NumberText.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

size_t gWritten = 0;

void Put(const fs::path& folder, const std::vector<uint8_t>& bytes) {
  fs::create_directories(folder);
  const size_t hash = std::hash<std::string>()(
      std::string(bytes.begin(), bytes.end()));
  char name[32];
  std::snprintf(name, sizeof name, "%016zx", hash);
  const fs::path file = folder / name;
  if (fs::exists(file)) return;
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  ++gWritten;
}

void PutText(const fs::path& folder, const std::string& text) {
  Put(folder, std::vector<uint8_t>(text.begin(), text.end()));
}

// Every text and attribute value of the document that reads as a date,
// a number or a Guid, once each.
void CollectValues(const pugi::xml_node& node, std::set<std::string>& dates,
                   std::set<std::string>& numbers,
                   std::set<std::string>& guids) {
  auto take = [&](const std::string& text) {
    if (bcfcommon::ParseDateTime(text)) dates.insert(text);
    if (bcfcommon::ParseNumber(text.c_str())) numbers.insert(text);
    if (!bcfcommon::ParseGuid(text).IsNil()) guids.insert(text);
  };
  for (pugi::xml_attribute a : node.attributes()) take(a.as_string());
  if (node.type() == pugi::node_pcdata) take(node.value());
  for (pugi::xml_node child : node.children()) {
    CollectValues(child, dates, numbers, guids);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s CONFORMANCE_DIR OUT_DIR\n", argv[0]);
    return 2;
  }
  const fs::path samples = fs::path(argv[1]) / "samples";
  const fs::path out = argv[2];
  if (!fs::is_directory(samples)) {
    std::fprintf(stderr, "no samples in %s\n", samples.c_str());
    return 1;
  }
  bcffuzz::Prepare();
  const std::unique_ptr<bcf30::Reader> reader = bcf30::Reader::Create();
  std::set<std::string> dates;
  std::set<std::string> numbers;
  std::set<std::string> guids;
  for (const fs::directory_entry& file :
       fs::recursive_directory_iterator(samples)) {
    const std::string extension = file.path().extension().string();
    if (!file.is_regular_file() ||
        (extension != ".bcf" && extension != ".bcfzip")) {
      continue;
    }
    const std::vector<uint8_t> archive = ReadAll(file.path());
    Put(out / "fuzz_archive", archive);
    bcfcommon::FileMap entries;
    std::optional<bcf30::Version> version;
    try {
      entries = bcfcommon::ReadZip(archive).entries;
      version = reader->GetVersion(archive).version;
    } catch (const std::exception&) {
      continue;
    }
    for (const auto& [name, bytes] : entries) {
      for (const bcffuzz::EntryKind& kind : bcffuzz::EntryKinds()) {
        if (!kind.matches(name) || !version) continue;
        for (size_t i = 0; i < kind.versions.size(); ++i) {
          if (kind.versions[i] != *version) continue;
          std::vector<uint8_t> seed;
          seed.push_back(static_cast<uint8_t>(i));
          seed.insert(seed.end(), bytes.begin(), bytes.end());
          Put(out / (std::string("fuzz_entry_") + kind.name), seed);
        }
      }
      pugi::xml_document document;
      if (document.load_buffer(bytes.data(), bytes.size())) {
        CollectValues(document, dates, numbers, guids);
      }
    }
  }
  // Texts that once went wrong, beside what the samples hold.
  for (const char* text :
       {"2021-02-17T09:28700Z", "2021-02-17T10:49:50.-INF",
        "2021-02-17T10:49:50+", "9999-12-31T23:30:00-01:00",
        "0001-01-01T00:30:00+01:00", "2019-05-24T07:25:45.123456789012Z"}) {
    dates.insert(text);
  }
  for (const char* text : {"abc", "sixty", "NaN", "-INF", "1e400", "-0",
                           "0x1p3", " 1.5 ", "1.5e-320"}) {
    numbers.insert(text);
  }
  guids.insert("3f2b9a3c6c0e4d559a430b8e21c9d7a1");
  guids.insert("0YvctVUKr0kugbFTf53O9L");
  for (const std::string& text : dates) PutText(out / "fuzz_date", text);
  for (const std::string& text : numbers) PutText(out / "fuzz_number", text);
  for (const std::string& text : guids) PutText(out / "fuzz_guid", text);
  std::printf("bcf_fuzz_seeds: %zu new seeds in %s\n", gWritten, out.c_str());
  return 0;
}
