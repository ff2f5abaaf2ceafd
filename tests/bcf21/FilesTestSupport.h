// Fixtures of the 2.1 file tests: a rich root built in code, a markup
// file built from text, schema validation of written entries, and reading
// an archive's bytes the way the engine does.

#ifndef BCF_TESTS_BCF21_FILESTESTSUPPORT_H_
#define BCF_TESTS_BCF21_FILESTESTSUPPORT_H_

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bcf/bcf21/BCF.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"

namespace bcf21test {

inline const char* const kTopicText = "d9428888-122b-11e1-b85c-61cd3cbb3210";

// A root with a project, all seven lists and two topics that hold every
// kind of value 2.1 has, each within what the published schemas accept:
// header files (one at the archive's root), documents (one stored, one a
// URL), an internal snippet, comments, and viewpoints with hints,
// selection, exceptions, colourings, both cameras, lines, planes, bitmaps
// and snapshots; the stored bytes are in the root.
std::unique_ptr<bcf21::BCFImpl> MakeRichRoot();

// A markup file of one topic with the given Guid; extra goes into Topic
// after the title, after goes into Markup after Topic.
std::string MarkupText(const std::string& guid, const std::string& extra = "",
                       const std::string& after = "",
                       const std::string& header = "");

// The entries of a one-topic archive with project and extension schema,
// whose lists hold the values MarkupText uses.
bcfcommon::FileMap ArchiveWith(const std::string& markupName,
                               const std::string& markup);

// The entries as a reader gets them: zipped and unzipped again, which
// lower-cases every name.
bcfcommon::FileMap Rezip(const bcfcommon::FileMap& entries);

// The schema folder of a version in the conformance material, or no value.
std::optional<std::filesystem::path> SchemaDir(const char* version);

// Validates every XML entry of a written 2.1 archive against the
// published 2.1 schemas: markup files, viewpoint files, "project.bcfp" and
// "bcf.version" each against its schema; "extensions.xsd" must have its
// root in the XML Schema namespace and compile as a schema over the
// published markup schema, and every markup file must validate against it
// too. Returns the messages of every failure (empty when all pass).
std::string ValidateArchive(const bcfcommon::FileMap& entries,
                            const std::filesystem::path& schemas);

}  // namespace bcf21test

#endif  // BCF_TESTS_BCF21_FILESTESTSUPPORT_H_
