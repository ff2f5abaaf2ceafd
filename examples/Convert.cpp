// Reads a BCF archive, prints a short summary of it, and writes the model
// back as a BCF 3.0 archive:
//
//   bcf_convert INPUT [OUTPUT]

#include <cstdio>
#include <exception>
#include <string>

#include "bcf/archive/Reader.h"
#include "bcf/archive/Writer.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Topic.h"

namespace {

const char* VersionText(const std::optional<bcf30::Version>& version) {
  if (!version) return "unknown";
  switch (*version) {
    case bcf30::Version::BCF10: return "1.0";
    case bcf30::Version::BCF20: return "2.0";
    case bcf30::Version::BCF21: return "2.1";
    case bcf30::Version::BCF30: return "3.0";
  }
  return "unknown";
}

const char* ReadStatusText(bcf30::ReadStatus status) {
  switch (status) {
    case bcf30::ReadStatus::Success: return "complete";
    case bcf30::ReadStatus::CannotReadFile: return "file cannot be read";
    case bcf30::ReadStatus::EmptyArchive: return "archive has no entries";
    case bcf30::ReadStatus::InvalidVersionFile: return "invalid bcf.version";
    case bcf30::ReadStatus::UnsupportedVersion: return "unsupported BCF version";
    case bcf30::ReadStatus::PartiallyRead: return "read with omissions";
  }
  return "unknown status";
}

const char* WriteStatusText(bcf30::WriteStatus status) {
  switch (status) {
    case bcf30::WriteStatus::Success: return "complete";
    case bcf30::WriteStatus::PartiallyWritten: return "written with omissions";
    case bcf30::WriteStatus::UnsupportedVersion: return "unsupported version";
    case bcf30::WriteStatus::CannotWriteFile: return "file cannot be written";
    case bcf30::WriteStatus::CannotCreateArchive: return "archive cannot be created";
  }
  return "unknown status";
}

void PrintSummary(const bcf30::BCF& bcf) {
  size_t comments = 0;
  size_t viewpoints = 0;
  size_t documents = 0;
  size_t files = 0;
  for (const auto& [guid, topic] : bcf.GetTopics()) {
    if (!topic) continue;
    comments += topic->GetComments().size();
    viewpoints += topic->GetViewpoints().size();
    documents += topic->GetDocumentReferences().size();
    files += topic->GetFiles().size();
  }
  if (const std::unique_ptr<bcf30::Project>& project = bcf.GetProject()) {
    std::printf("project:      %s\n", project->GetProjectId().c_str());
  }
  std::printf("topics:       %zu\n", bcf.GetTopics().size());
  std::printf("comments:     %zu\n", comments);
  std::printf("viewpoints:   %zu\n", viewpoints);
  std::printf("documents:    %zu references\n", documents);
  std::printf("files:        %zu header files\n", files);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s INPUT [OUTPUT]\n", argv[0]);
    return 2;
  }
  const std::string input = argv[1];
  try {
    std::unique_ptr<bcf30::Reader> reader = bcf30::Reader::Create();
    bcf30::VersionResult version = reader->GetVersion(input);
    if (version.status == bcf30::ReadStatus::CannotReadFile) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], input.c_str());
      return 1;
    }
    bcf30::ReadResult read = reader->Read(input);
    if (!read.bcf) {
      std::fprintf(stderr, "%s: %s: %s\n", argv[0], input.c_str(),
                   ReadStatusText(read.status));
      return 1;
    }
    std::printf("archive:      %s\n", input.c_str());
    std::printf("BCF version:  %s\n", VersionText(version.version));
    std::printf("read status:  %u (%s)\n", static_cast<unsigned>(read.status),
                ReadStatusText(read.status));
    PrintSummary(*read.bcf);
    if (argc == 3) {
      const std::string output = argv[2];
      bcf30::WriteStatus status = bcf30::Writer::Create()->Write(
          *read.bcf, output, bcf30::Version::BCF30);
      std::printf("written:      %s as BCF 3.0, status %u (%s)\n",
                  output.c_str(), static_cast<unsigned>(status),
                  WriteStatusText(status));
      if (status != bcf30::WriteStatus::Success &&
          status != bcf30::WriteStatus::PartiallyWritten) {
        return 1;
      }
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s: not a readable BCF archive (%s)\n", argv[0],
                 input.c_str(), e.what());
    return 1;
  }
}
