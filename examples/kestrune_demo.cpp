// The demo host program: exports the demo project's issue entries as a
// BCF archive, or imports BCF archives into a project, through the
// converter library as a host application would.
//
//   kestrune_demo export [--external-ids] --version V OUT
//   kestrune_demo import [--mode M] [--into demo] [--cancel]
//                        [--view-result N] [--export V OUT] IN...
//
// V is 1.0, 2.0, 2.1, 3.0 or any integer (passed on as the version
// number). Each IN is imported in turn into one project: an empty one, or
// the demo project with --into demo. Relationship requests are answered
// with no tables (refused with --cancel); the view builder returns N.
//
// Output: "usage: <direction> <code>" per call; "request: ..." and
// "pair: ..." per relationship request; one line per touched entry; a
// "summary: ..." per import; finally "result: <first nonzero result or
// 0>", which is also the exit status (165 for -7003).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Kestrune/BCFConverter.h"
#include "host/OV/Time.h"
#include "host/TLB/Tallybook.h"
#include "host/demo/DemoHost.h"

namespace {

// Drives the converter library from the command line and prints what each call did in a fixed line
// format. main parses the arguments of one command, builds a single DemoHost and passes it to
// RunImport or RunExport, which call the library and then print what was newly recorded. The
// counters usage and requests live in main and are passed by reference, so that each event is
// printed once however many calls are made. The first nonzero result is kept and becomes the exit
// status, while wrong arguments end with 2 before any host is built.
int Usage() {
  std::fprintf(stderr,
               "usage: kestrune_demo export [--external-ids] --version V OUT\n"
               "       kestrune_demo import [--mode M] [--into demo] [--cancel]"
               " [--view-result N] [--export V OUT] IN...\n");
  return 2;
}

// The whole text must be a number: end == text rejects text without digits, and the check of *end
// rejects a tail, as in "3x". On failure, value stays as it was.
bool ParseInt(const char* text, int& value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0') return false;
  value = static_cast<int>(parsed);
  return true;
}

// Names are tried first, since "3.0" is no integer. Any other integer is cast unchecked, so that
// "7" reaches the library as version 7 and its answer to an unknown version can be seen.
bool ParseVersion(const std::string& text, BCFConverter::Version& version) {
  static const struct {
    const char* text;
    BCFConverter::Version version;
  } kNamed[] = {{"1.0", BCFConverter::Version::BCF10},
                {"2.0", BCFConverter::Version::BCF20},
                {"2.1", BCFConverter::Version::BCF21},
                {"3.0", BCFConverter::Version::BCF30}};
  for (const auto& named : kNamed) {
    if (text == named.text) {
      version = named.version;
      return true;
    }
  }
  int number = 0;
  if (!ParseInt(text.c_str(), number)) return false;
  version = static_cast<BCFConverter::Version>(number);
  return true;
}

// Returns an owning string, so that c_str() on the result holds until the end of the printf call
// it is used in.
std::string Utf8(const OV::UniString& text) { return text.ToCStr(OV::CC_UTF8); }

std::string TimeText(OVTime time) {
  const OVTimeRecord r = TIGetTimeRecord(time, 1);
  char text[32];
  std::snprintf(text, sizeof(text), "%04u-%02u-%02uT%02u:%02u:%02uZ", r.year,
                r.month, r.day, r.hour, r.minute, r.second);
  return text;
}

// Prints the usage events recorded since `seen` of them were printed.
void PrintUsage(size_t& seen) {
  const std::vector<TLB::Tallybook::Entry> entries =
      TLB::tallybook.GetEntries();
  // The caller's counter moves along with the loop, so the next call starts behind the last event
  // printed. An event with fewer than two parameters prints 0 for those it lacks.
  for (; seen < entries.size(); ++seen) {
    const OV::Array<OV::Variant>& p = entries[seen].parameters;
    std::printf("usage: %u %u\n", p.GetSize() > 0 ? p[0].GetUInt32() : 0,
                p.GetSize() > 1 ? p[1].GetUInt32() : 0);
  }
}

// Works like PrintUsage, with a counter over the host's record of requests, which grows from one
// import to the next.
void PrintRequests(demo::DemoHost& host, size_t& seen) {
  const auto& requests = host.records().requests;
  for (; seen < requests.size(); ++seen) {
    const demo::RelationshipRequestSeen& request = requests[seen];
    std::printf("request: pairs=%zu ifc-project=%s\n", request.pairs.GetSize(),
                request.anyIfcProject ? "yes" : "no");
    for (const auto& pair : request.pairs) {
      std::printf("pair: %s|%s\n", Utf8(pair.first).c_str(),
                  Utf8(pair.second).c_str());
    }
  }
}

int RunExport(demo::DemoHost& host, const std::string& out,
              BCFConverter::Version version, bool externalIds, size_t& usage) {
  const int result = BCFConverter::Export(
      host.GetEntries(), PWY::Location(std::filesystem::path(out)), version,
      externalIds, host.Utility(), host.IfcIds(), host.Cameras(),
      host.Capture());
  PrintUsage(usage);
  return result;
}

int RunImport(demo::DemoHost& host, const std::string& in, int mode,
              size_t& usage, size_t& requests) {
  // Import changes the entries in place, so their comment counts are noted beforehand. Afterwards
  // an id found here means an updated entry, and one not found a created entry.
  OV::HashTable<uint64_t, size_t> before;
  for (const STW::ConstRef<ANX::MarkupEntry>& entry : host.GetEntries()) {
    before.Add(entry.GetId().value, entry->GetCommentList().GetSize());
  }
  STW::RefList<ANX::MarkupEntry> touched;
  bool skipped = false;
  const int result = BCFConverter::Import(
      PWY::Location(std::filesystem::path(in)), host.GetProject(),
      static_cast<BCFConverter::ImportMode>(mode),
      OV::Optional<BCFConverter::RelationshipTables>(), OV::Optional<bool>(),
      host.Provider(), touched, host.GetContacts(), skipped);
  // Usage lines always come before request lines, whatever order the events had during the import.
  PrintUsage(usage);
  PrintRequests(host, requests);
  size_t created = 0;
  size_t updated = 0;
  size_t commentsAdded = 0;
  size_t views = 0;
  for (const STW::Ref<ANX::MarkupEntry>& entry : touched) {
    if (entry == nullptr) continue;
    const size_t* had = before.Get(entry.GetId().value);
    const size_t comments = entry->GetCommentList().GetSize();
    if (had == nullptr) {
      ++created;
      commentsAdded += comments;
    } else {
      ++updated;
      // An entry that went from 2 to 5 comments adds 3. One that now has fewer adds 0, as the
      // unsigned difference would otherwise wrap to a huge number.
      commentsAdded += comments > *had ? comments - *had : 0;
    }
    // Counts all views of the touched entries, including those that an updated entry had before.
    views += entry->GetEntryViews().GetSize();
    std::printf("%s %s %s comments=%zu views=%zu %s\n",
                had == nullptr ? "created" : "updated",
                Utf8(entry->GetIdForBCF().ToString()).c_str(),
                TimeText(entry->GetCreationTime()).c_str(), comments,
                entry->GetEntryViews().GetSize(),
                Utf8(entry->GetName()).c_str());
  }
  // The last number covers the whole project, so it includes untouched entries and those from
  // earlier imports.
  std::printf("summary: created=%zu updated=%zu comments-added=%zu views=%zu "
              "entries=%zu\n",
              created, updated, commentsAdded, views,
              host.GetEntries().GetSize());
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  int first = 0;
  // Results of 0, -7003 and -1 leave -7003: later errors do not replace the first.
  const auto keep = [&first](int result) {
    if (first == 0) first = result;
  };
  // Starts at the present count, so that events recorded before the command are not printed.
  size_t usage = TLB::tallybook.GetEntries().size();
  size_t requests = 0;

  if (command == "export") {
    bool externalIds = false;
    bool haveVersion = false;
    BCFConverter::Version version = BCFConverter::Version::BCF30;
    std::vector<std::string> rest;
    for (int i = 2; i < argc; ++i) {
      const std::string arg = argv[i];
      if (arg == "--external-ids") {
        externalIds = true;
      } else if (arg == "--version" && i + 1 < argc) {
        if (!ParseVersion(argv[++i], version)) return Usage();
        haveVersion = true;
      } else {
        // Anything not recognised lands here, including a --version without a value, and the check
        // after the loop then rejects it.
        rest.push_back(arg);
      }
    }
    // The version must be given, so the initial value of version never reaches an export.
    if (!haveVersion || rest.size() != 1) return Usage();
    demo::DemoHost host(true);
    keep(RunExport(host, rest[0], version, externalIds, usage));
  } else if (command == "import") {
    int mode = 0;
    bool intoDemo = false;
    bool cancel = false;
    int viewResult = 0;
    std::optional<std::pair<BCFConverter::Version, std::string>> exportTo;
    std::vector<std::string> inputs;
    for (int i = 2; i < argc; ++i) {
      const std::string arg = argv[i];
      if (arg == "--mode" && i + 1 < argc) {
        if (!ParseInt(argv[++i], mode)) return Usage();
      } else if (arg == "--into" && i + 1 < argc) {
        if (std::strcmp(argv[++i], "demo") != 0) return Usage();
        intoDemo = true;
      } else if (arg == "--cancel") {
        cancel = true;
      } else if (arg == "--view-result" && i + 1 < argc) {
        if (!ParseInt(argv[++i], viewResult)) return Usage();
      } else if (arg == "--export" && i + 2 < argc) {
        BCFConverter::Version version;
        if (!ParseVersion(argv[++i], version)) return Usage();
        exportTo.emplace(version, argv[++i]);
      } else {
        // An unknown or misspelt option is taken as an archive path and imported like one.
        inputs.push_back(arg);
      }
    }
    if (inputs.empty()) return Usage();
    // All inputs share this host, so a second archive with the same entries can update what the
    // first one created.
    demo::DemoHost host(intoDemo);
    // The options are set before the first import, so that they hold for every input.
    host.options().answerRequests = !cancel;
    host.options().viewBuilderResult = viewResult;
    for (const std::string& in : inputs) {
      // A failed import does not stop the loop; the remaining inputs are still tried.
      keep(RunImport(host, in, mode, usage, requests));
    }
    if (exportTo) {
      // Runs after all imports, even if one failed, and exports everything the project then holds,
      // without external ids.
      keep(RunExport(host, exportTo->second, exportTo->first, false, usage));
    }
  } else {
    return Usage();
  }
  std::printf("result: %d\n", first);
  // Keeps the low eight bits: -7003 is -28 * 256 + 165, hence 165. The full code is in the line
  // printed above.
  return first & 0xFF;
}
