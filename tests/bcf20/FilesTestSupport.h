// Fixtures of the 2.0 file tests: a rich root built in code, a markup
// file built from text, archives as the reader gets them, and the
// validation of written entries against the published 2.0 schemas.

#ifndef BCF_TESTS_BCF20_FILESTESTSUPPORT_H_
#define BCF_TESTS_BCF20_FILESTESTSUPPORT_H_

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bcf/bcf20/BCF.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"

namespace bcf20test {

inline const char* const kTopicText = "d9428888-122b-11e1-b85c-61cd3cbb3210";
inline const bcfcommon::Guid kTopic = bcfcommon::ParseGuid(kTopicText);
inline const bcfcommon::Guid kOtherTopic =
    bcfcommon::ParseGuid("5019d939-62a4-45d9-b205-fab602c98fe8");

// A root with a project, the six lists and two topics that hold every kind
// of value 2.0 has, each within what the published schemas accept: header
// files (one at the archive's root), documents (one stored at the root,
// one a URL), an internal snippet, comments with verbal status, status and
// reply, and viewpoints with selected, hidden and coloured components,
// both cameras, lines, a plane, bitmaps and snapshots; the stored bytes
// are in the root. The second topic has only what 2.0 requires.
std::unique_ptr<bcf20::BCFImpl> MakeRichRoot();

// A markup file of one topic with the given Guid, type "Issue" and status
// "Open"; extra goes into Topic after the title, after into Markup after
// Topic, header before it.
std::string MarkupText(const std::string& guid, const std::string& extra = "",
                       const std::string& after = "",
                       const std::string& header = "");

// The entries of a one-topic 2.0 archive with project and an extension
// schema in the default namespace whose lists hold the type, status and
// author "alice@example.com" that MarkupText and the tests use.
bcfcommon::FileMap ArchiveWith(const std::string& markupName,
                               const std::string& markup);

// The entries as a reader gets them: zipped and unzipped again, which
// lower-cases every name.
bcfcommon::FileMap Rezip(const bcfcommon::FileMap& entries);

// The 2.0 schema folder of the conformance material, or no value.
std::optional<std::filesystem::path> Schemas20();

// One message of a written entry that its schema refuses.
struct Refusal {
  std::string entry;
  std::string message;
};

// Validates every XML entry of a written archive against the published
// 2.0 schemas ("bcf.version", "project.bcfp", markup and viewpoint files),
// and every markup file also against the written "extensions.xsd", which
// must be a schema that compiles over the published markup schema. The
// 2.0 schema wants a "Header" holding a "File" in every markup, which a
// topic without files cannot give (an empty one, or one with an empty
// File, would read back as something the topic does not hold): such a
// markup is refused with the message "no Header", and is validated as to
// everything else with a Header of one empty File put in.
std::vector<Refusal> Validate(const bcfcommon::FileMap& entries,
                              const std::filesystem::path& schemas);

// The refusals left once those that 2.0 keeps are taken out: a
// perspective camera's field of view outside 45 to 60, which is written as
// the model holds it, and the missing Header of a topic without files.
std::vector<Refusal> WithoutKeptDeviations(std::vector<Refusal> refusals);

// The refusals as one text, for a test's message.
std::string Describe(const std::vector<Refusal>& refusals);

}  // namespace bcf20test

#endif  // BCF_TESTS_BCF20_FILESTESTSUPPORT_H_
