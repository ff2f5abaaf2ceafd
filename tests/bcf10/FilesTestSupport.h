// Fixtures of the 1.0 file tests: a root built in code with every kind of
// value 1.0 has, markup files built from text, a deep comparison of two
// 1.0 roots, reading entries the way the engine does, and checking the
// written files against the schemas that kept the 1.0 files.

#ifndef BCF_TESTS_BCF10_FILESTESTSUPPORT_H_
#define BCF_TESTS_BCF10_FILESTESTSUPPORT_H_

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bcf/bcf10/BCF.h"
#include "bcf/bcf10/Topic.h"
#include "bcf/common/FileMap.h"
#include "bcf/common/Guid.h"

namespace bcf10test {

inline const char* const kTopicText = "d9428888-122b-11e1-b85c-61cd3cbb3210";
inline const char* const kOtherTopicText =
    "7c9e6679-7a25-40de-944b-e07fc1f90ae7";

// A root of two topics. The first has a header file whose bytes the root
// stores, a reference link, four comments (statuses 0 to 3, one with a
// verbal status) and a viewpoint with two components, both cameras, a
// line, a clipping plane and a snapshot; the second has only a title.
// Every value lies within what the schemas that kept the 1.0 files accept.
std::unique_ptr<bcf10::BCFImpl> MakeRoot();

// A markup file of one topic with the given Guid attribute text and title
// "Wall"; header goes into Header (no Header when it has no value), topic
// into Topic after the title, after into Markup after Topic.
std::string MarkupText(const std::string& guid,
                       const std::optional<std::string>& header = "",
                       const std::string& topic = "",
                       const std::string& after = "");

// A Comment element of topic kTopicText with the given Guid text; status
// goes in before Date (an empty text writes no Status).
std::string CommentText(const std::string& guid, const std::string& status);

// A viewpoint file whose VisualizationInfo holds content.
std::string ViewpointText(const std::string& content);

// The entries as a reader gets them: zipped and unzipped again, which
// lower-cases every name.
bcfcommon::FileMap Rezip(const bcfcommon::FileMap& entries);

// Every member of both roots is the same: topics with their files,
// comments and viewpoints, and the stored files.
void ExpectSameTopic(const bcf10::Topic& a, const bcf10::Topic& b);
void ExpectSameRoot(const bcf10::BCF& a, const bcf10::BCF& b);

// The 2.0 schema folder of the conformance material, or no value.
std::optional<std::filesystem::path> Schemas20();

// Validates every "markup.bcf" against markup.xsd and every
// "viewpoint.bcfv" against visinfo.xsd of schemas; the messages of every
// failure (empty when all pass).
std::string ValidateArchive(const bcfcommon::FileMap& entries,
                            const std::filesystem::path& schemas);

}  // namespace bcf10test

#endif  // BCF_TESTS_BCF10_FILESTESTSUPPORT_H_
