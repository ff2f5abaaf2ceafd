// Reads a BCF archive of any version, prints a short summary of it, and
// writes the model back as a BCF archive of the version asked (3.0 unless
// told otherwise):
//
//   bcf_convert [--version V] INPUT [OUTPUT]
//
// V is a version of the engine's table: 1.0, 2.0, 2.1 or 3.0.

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "bcf/archive/Reader.h"
#include "bcf/archive/Versions.h"
#include "bcf/archive/Writer.h"
#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Topic.h"

namespace {

// Reads one archive into the BCF 3.0 model, prints its counts and, if an output is named, writes
// that same model in the target version. main takes the version from the front of the command
// line, asks the reader for the archive's version, then reads it and passes the model to
// PrintSummary and the writer. Results go to stdout and errors to stderr; the exit code is 2 for
// wrong usage, 1 for a failed read or write, and 0 otherwise. An absent version, or one without a
// table row, is shown as "unknown".
const char* VersionText(const std::optional<bcf30::Version>& version) {
  const bcf30::VersionRow* row =
      version ? bcf30::FindVersion(*version) : nullptr;
  return row != nullptr ? row->name : "unknown";
}

// Returns the exit code, so that main can end with it directly. The names come from the version
// table, so a new row shows up here by itself.
int Usage(const char* program) {
  std::fprintf(stderr, "usage: %s [--version V] INPUT [OUTPUT]\n", program);
  std::fprintf(stderr, "  V is one of");
  for (const bcf30::VersionRow& row : bcf30::Versions()) {
    std::fprintf(stderr, " %s", row.name);
  }
  std::fprintf(stderr, " (default 3.0)\n");
  return 2;
}

void PrintSummary(const bcf30::BCF& bcf) {
  size_t comments = 0;
  size_t viewpoints = 0;
  size_t documents = 0;
  size_t files = 0;
  for (const auto& [guid, topic] : bcf.GetTopics()) {
    // A null topic adds nothing to the sums, but the topic count printed below still includes it.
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
  const bcf30::VersionRow* target = bcf30::FindVersion(bcf30::Version::BCF30);
  int first = 1;
  // The option counts only as the first argument; anywhere else it is taken as an operand. For
  // "--version 2.1 a b", argc is 5, first becomes 3 and two operands remain.
  if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
    if (argc < 3) return Usage(argv[0]);
    target = bcf30::FindVersionByName(argv[2]);
    if (target == nullptr) {
      std::fprintf(stderr, "%s: unknown version %s\n", argv[0], argv[2]);
      return Usage(argv[0]);
    }
    first = 3;
  }
  const int operands = argc - first;
  if (operands < 1 || operands > 2) return Usage(argv[0]);
  const std::string input = argv[first];
  try {
    std::unique_ptr<bcf30::Reader> reader = bcf30::Reader::Create();
    bcf30::VersionResult version = reader->GetVersion(input);
    // Only an unreadable file ends the run here; any other status is left to Read, which reports
    // it in more detail.
    if (version.status == bcf30::ReadStatus::CannotReadFile) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], input.c_str());
      return 1;
    }
    bcf30::ReadResult read = reader->Read(input);
    // The model decides, not the status: a partly read archive with a model is still summarised
    // and converted, with its status printed.
    if (!read.bcf) {
      std::fprintf(stderr, "%s: %s: %s\n", argv[0], input.c_str(),
                   bcf30::ReadStatusText(read.status));
      return 1;
    }
    std::printf("archive:      %s\n", input.c_str());
    std::printf("BCF version:  %s\n", VersionText(version.version));
    std::printf("read status:  %u (%s)\n", static_cast<unsigned>(read.status),
                bcf30::ReadStatusText(read.status));
    PrintSummary(*read.bcf);
    if (operands == 2) {
      const std::string output = argv[first + 1];
      bcf30::WriteStatus status =
          bcf30::Writer::Create()->Write(*read.bcf, output, target->version);
      std::printf("written:      %s as BCF %s, status %u (%s)\n",
                  output.c_str(), target->name, static_cast<unsigned>(status),
                  bcf30::WriteStatusText(status));
      // A partial write still counts as success for the exit code; the line above has already
      // shown the status, also for a failure.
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
