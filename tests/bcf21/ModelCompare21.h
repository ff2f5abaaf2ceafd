// Deep comparison of BCF 2.1 models in tests: every member of the root,
// its project, lists, topics, comments, references, snippets, viewpoints
// and visualization infos, and its stored documents and files, reported
// through GoogleTest expectations.

#ifndef BCF_TESTS_BCF21_MODELCOMPARE21_H_
#define BCF_TESTS_BCF21_MODELCOMPARE21_H_

#include "bcf/bcf21/BCF.h"
#include "bcf/bcf21/Topic.h"
#include "bcf/bcf21/VisualizationInfo.h"

namespace bcf21test {

void ExpectSameVisualization(const bcf21::VisualizationInfo& a,
                             const bcf21::VisualizationInfo& b);
void ExpectSameTopic(const bcf21::Topic& a, const bcf21::Topic& b);

// A root without project and one whose project has the empty id and no
// name count as the same: "project.bcfp" without "Project" reads as the
// latter, and it stands for no project. Likewise a reference's present nil
// Guid and no Guid, since a nil Guid is never written.
void ExpectSameModel(const bcf21::BCF& a, const bcf21::BCF& b);

}  // namespace bcf21test

#endif  // BCF_TESTS_BCF21_MODELCOMPARE21_H_
