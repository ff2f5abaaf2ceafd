// bcf_hostile: peak memory of reading hostile archives. Each case is built
// in memory, written to a temporary file and read by a fresh process (this
// program run again with --read), whose peak resident size the kernel
// reports. Exit status 1 when a hostile case peaks above 2 GiB or when the
// large archive of real shape does not read whole.
//
//   bcf_hostile            every case
//   bcf_hostile CASE...    the named cases

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <zlib.h>

#include "bcf/archive/Reader.h"
#include "bcf/archive/Writer.h"
#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/DateTime.h"
#include "bcf/common/Guid.h"

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kGiB = uint64_t{1} << 30;
constexpr long kLimitKiB = 2L * 1024 * 1024;  // 2 GiB in ru_maxrss units

// ---- A zip writer that writes what it is told, lies included ----

struct RawEntry {
  std::string name;
  uint32_t crc = 0;
  uint32_t declaredSize = 0;  // uncompressed, as the records say
  const std::vector<uint8_t>* data = nullptr;  // deflated bytes
  size_t localOffset = 0;     // where its local header is written
  bool writeLocal = true;     // false: the record points at another's
};

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(v & 0xff);
  out.push_back((v >> 8) & 0xff);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

void PutHeader(std::vector<uint8_t>& out, const RawEntry& e) {
  Put16(out, 20);  // version needed
  Put16(out, 0);   // flags
  Put16(out, 8);   // deflate
  Put16(out, 0);   // time
  Put16(out, 0x21);  // date: 1980-01-01
  Put32(out, e.crc);
  Put32(out, static_cast<uint32_t>(e.data->size()));
  Put32(out, e.declaredSize);
  Put16(out, static_cast<uint32_t>(e.name.size()));
  Put16(out, 0);  // extra
}

std::vector<uint8_t> RawZip(std::vector<RawEntry> entries) {
  std::vector<uint8_t> out;
  for (RawEntry& e : entries) {
    if (!e.writeLocal) continue;
    e.localOffset = out.size();
    Put32(out, 0x04034b50);
    PutHeader(out, e);
    out.insert(out.end(), e.name.begin(), e.name.end());
    out.insert(out.end(), e.data->begin(), e.data->end());
  }
  const size_t directory = out.size();
  for (size_t i = 0; i < entries.size(); ++i) {
    RawEntry& e = entries[i];
    if (!e.writeLocal) e.localOffset = entries[0].localOffset;
    Put32(out, 0x02014b50);
    Put16(out, 20);  // made by
    PutHeader(out, e);
    Put16(out, 0);  // comment
    Put16(out, 0);  // disk
    Put16(out, 0);  // internal attributes
    Put32(out, 0);  // external attributes
    Put32(out, static_cast<uint32_t>(e.localOffset));
    out.insert(out.end(), e.name.begin(), e.name.end());
  }
  const size_t end = out.size();
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put16(out, static_cast<uint32_t>(entries.size()));
  Put32(out, static_cast<uint32_t>(end - directory));
  Put32(out, static_cast<uint32_t>(directory));
  Put16(out, 0);
  return out;
}

// Deflates (raw, as zip stores it) count copies of pattern, streaming.
struct Deflated {
  std::vector<uint8_t> bytes;
  uint32_t crc = 0;
};

Deflated DeflateRepeated(const std::string& prefix, const std::string& pattern,
                         uint64_t count, const std::string& suffix) {
  Deflated result;
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::string chunk;
  while (chunk.size() < (1u << 20)) chunk += pattern;
  const uint64_t perChunk = chunk.size() / pattern.size();
  std::vector<uint8_t> buffer(1 << 20);
  uLong crc = crc32(0, nullptr, 0);
  auto feed = [&](const std::string& text, int flush) {
    crc = crc32(crc, reinterpret_cast<const Bytef*>(text.data()),
                static_cast<uInt>(text.size()));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      deflate(&z, flush);
      result.bytes.insert(result.bytes.end(), buffer.data(),
                          buffer.data() + (buffer.size() - z.avail_out));
    } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in > 0));
  };
  feed(prefix, Z_NO_FLUSH);
  for (uint64_t done = 0; done < count;) {
    const uint64_t n = std::min<uint64_t>(perChunk, count - done);
    feed(n == perChunk ? chunk : chunk.substr(0, n * pattern.size()),
         Z_NO_FLUSH);
    done += n;
  }
  feed(suffix, Z_FINISH);
  deflateEnd(&z);
  result.crc = static_cast<uint32_t>(crc);
  return result;
}

std::vector<uint8_t> VersionFileDeflated(RawEntry& entry,
                                         std::vector<uint8_t>& keep) {
  const char* text = "<?xml version=\"1.0\"?><Version VersionId=\"3.0\"/>";
  Deflated d = DeflateRepeated(text, " ", 0, "");
  keep = std::move(d.bytes);
  entry = RawEntry{"bcf.version", d.crc,
                   static_cast<uint32_t>(std::strlen(text)), &keep};
  return keep;
}

// ---- The cases ----

std::vector<uint8_t> OverlappingRecords() {
  static const Deflated zeros =
      DeflateRepeated("", std::string(4096, '\0'), kGiB / 4096, "");
  std::vector<RawEntry> entries;
  for (const char* name : {"a.bin", "b.bin", "c.bin"}) {
    entries.push_back(RawEntry{name, zeros.crc, static_cast<uint32_t>(kGiB),
                               &zeros.bytes, 0, entries.empty()});
  }
  return RawZip(entries);
}

std::vector<uint8_t> DeclaredSizeLies() {
  // 1.1 MiB of bytes that do not compress, as a real entry's might.
  static const Deflated some = [] {
    std::string noise(4096, '\0');
    uint32_t state = 12345;
    for (char& c : noise) {
      state = state * 1664525u + 1013904223u;
      c = static_cast<char>(state >> 24);
    }
    std::string block;
    for (int i = 0; i < 280; ++i) {
      for (char& c : noise) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
      }
      block += noise;
    }
    return DeflateRepeated(block, " ", 0, "");
  }();
  std::vector<RawEntry> entries;
  for (const char* name : {"a.bin", "b.bin", "c.bin"}) {
    entries.push_back(RawEntry{name, some.crc, static_cast<uint32_t>(kGiB),
                               &some.bytes});
  }
  return RawZip(entries);
}

const Deflated& ManyElements() {
  static const Deflated markup = DeflateRepeated(
      "<?xml version=\"1.0\"?><Markup>", "<a/>", (uint64_t{128} << 20) / 4,
      "</Markup>");
  return markup;
}

std::vector<uint8_t> Markups(int count) {
  std::vector<uint8_t> versionBytes;
  RawEntry version;
  VersionFileDeflated(version, versionBytes);
  std::vector<RawEntry> entries = {version};
  const Deflated& markup = ManyElements();
  const uint32_t size = static_cast<uint32_t>(
      std::strlen("<?xml version=\"1.0\"?><Markup>") + (uint64_t{128} << 20) +
      std::strlen("</Markup>"));
  for (int i = 0; i < count; ++i) {
    char name[64];
    std::snprintf(name, sizeof name,
                  "00000000-0000-4000-8000-%012d/markup.bcf", i);
    entries.push_back(RawEntry{name, markup.crc, size, &markup.bytes});
  }
  return RawZip(entries);
}

constexpr size_t kTopics = 20000;
constexpr size_t kComponents = 100000;

bcfcommon::Guid NumberedGuid(uint64_t n, uint64_t kind) {
  char text[40];
  std::snprintf(text, sizeof text, "%08llx-0000-4000-8000-%012llx",
                static_cast<unsigned long long>(kind),
                static_cast<unsigned long long>(n));
  return bcfcommon::ParseGuid(text);
}

std::vector<uint8_t> RealShape() {
  std::unique_ptr<bcf30::Project> project = bcf30::Project::Create("large");
  std::unique_ptr<bcf30::BCF> root = bcf30::BCF::Create(project.get());
  auto list = [](bcf30::ExtensionKind kind, const char* value) {
    std::unique_ptr<bcf30::Extension> l = bcf30::Extension::Create(kind);
    l->AddValue(value);
    return l;
  };
  root->SetTopicTypes(list(bcf30::ExtensionKind::TopicType, "Issue").get());
  root->SetTopicStatuses(list(bcf30::ExtensionKind::TopicStatus, "Open").get());
  root->SetUsers(list(bcf30::ExtensionKind::User, "a@example.com").get());
  const bcfcommon::DateTime created =
      *bcfcommon::ParseDateTime("2024-03-01T08:00:00Z");
  for (size_t t = 0; t < kTopics; ++t) {
    std::unique_ptr<bcf30::Topic> topic = bcf30::Topic::Create(
        root.get(), NumberedGuid(t, 1), "Topic " + std::to_string(t), "Issue",
        "Open", created, "a@example.com");
    topic->SetDescription("A topic of a large archive.");
    if (t == 0) {
      std::unique_ptr<bcf30::Viewpoint> viewpoint =
          bcf30::Viewpoint::Create(NumberedGuid(0, 2));
      std::unique_ptr<bcf30::VisualizationInfo> info =
          bcf30::VisualizationInfo::Create(viewpoint->GetGuid());
      for (size_t c = 0; c < kComponents; ++c) {
        std::unique_ptr<bcf30::Component> component =
            bcf30::Component::Create(NumberedGuid(c, 3));
        component->SetAuthoringToolId("element-" + std::to_string(c));
        info->AddSelection(*component);
      }
      viewpoint->SetVisualizationInfo(info.get());
      topic->AddViewpoint(*viewpoint);
    }
    root->AddTopic(*topic);
  }
  bcf30::SerializeResult written =
      bcf30::Writer::Create()->Serialize(*root, bcf30::Version::BCF30);
  return written.archive;
}

struct Case {
  const char* name;
  bool hostile;  // false: must read whole
  std::function<std::vector<uint8_t>()> build;
};

// ---- The reading child ----

int ReadOne(const std::string& path, bool expectWhole) {
  try {
    bcf30::ReadResult read = bcf30::Reader::Create()->Read(path);
    size_t topics = 0;
    size_t components = 0;
    if (read.bcf) {
      topics = read.bcf->GetTopics().size();
      for (const auto& [guid, topic] : read.bcf->GetTopics()) {
        for (const auto& [vguid, viewpoint] : topic->GetViewpoints()) {
          if (!viewpoint || !viewpoint->GetVisualizationInfo()) continue;
          components +=
              viewpoint->GetVisualizationInfo()->GetSelection().size();
        }
      }
    }
    std::printf("   read: status %u, %zu topics, %zu components\n",
                static_cast<unsigned>(read.status), topics, components);
    if (expectWhole) {
      return read.status == bcf30::ReadStatus::Success && topics == kTopics &&
                     components == kComponents
                 ? 0
                 : 1;
    }
    return 0;
  } catch (const std::exception& error) {
    std::printf("   read: threw \"%s\"\n", error.what());
    return 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--read") == 0) {
    const bool whole = argc >= 4 && std::strcmp(argv[3], "--whole") == 0;
    return ReadOne(argv[2], whole);
  }
  const std::vector<Case> cases = {
      {"overlapping-records", true, OverlappingRecords},
      {"declared-size-lies", true, DeclaredSizeLies},
      {"one-markup-of-128MiB", true, [] { return Markups(1); }},
      {"eight-markups-of-128MiB", true, [] { return Markups(8); }},
      {"large-real-shape", false, RealShape},
  };
  std::vector<std::string> wanted(argv + 1, argv + argc);
  const fs::path folder =
      fs::temp_directory_path() / ("bcf_hostile." + std::to_string(getpid()));
  fs::create_directories(folder);
  bool failed = false;
  for (const Case& c : cases) {
    if (!wanted.empty() &&
        std::find(wanted.begin(), wanted.end(), c.name) == wanted.end()) {
      continue;
    }
    const fs::path file = folder / (std::string(c.name) + ".bcf");
    {
      const std::vector<uint8_t> bytes = c.build();
      std::ofstream(file, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
      std::printf("%s: %zu bytes\n", c.name, bytes.size());
    }
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      execl("/proc/self/exe", argv[0], "--read", file.c_str(),
            c.hostile ? "--any" : "--whole", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    wait4(child, &status, 0, &usage);
    const bool exited = WIFEXITED(status);
    const bool ok =
        exited && WEXITSTATUS(status) == 0 &&
        (!c.hostile || usage.ru_maxrss <= kLimitKiB);
    std::printf("   peak %.1f MiB, %s%s\n", usage.ru_maxrss / 1024.0,
                exited ? "exited " : "killed by signal ",
                std::to_string(exited ? WEXITSTATUS(status) : WTERMSIG(status))
                    .c_str());
    std::printf("   %s\n", ok ? "PASS" : "FAIL");
    failed = failed || !ok;
    fs::remove(file);
  }
  fs::remove_all(folder);
  return failed ? 1 : 0;
}
