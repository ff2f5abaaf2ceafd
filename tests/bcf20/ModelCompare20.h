// Deep comparison of BCF 2.0 models in tests: the root's project, lists,
// topics with their comments, references, snippets and viewpoints, and its
// stored documents and files, reported through GoogleTest expectations.

#ifndef BCF_TESTS_BCF20_MODELCOMPARE20_H_
#define BCF_TESTS_BCF20_MODELCOMPARE20_H_

#include "bcf/bcf20/BCF.h"
#include "bcf/bcf20/Topic.h"
#include "bcf/bcf20/VisualizationInfo.h"

namespace bcf20test {

void ExpectSameVisualization(const bcf20::VisualizationInfo& a,
                             const bcf20::VisualizationInfo& b);
void ExpectSameTopic(const bcf20::Topic& a, const bcf20::Topic& b);

// A root without project and one whose project has the empty id and no
// name count as the same (a written "Project" without id reads as the
// latter); so do a reference's present nil Guid and no Guid, since a nil
// Guid is never written.
void ExpectSameModel(const bcf20::BCF& a, const bcf20::BCF& b);

}  // namespace bcf20test

#endif  // BCF_TESTS_BCF20_MODELCOMPARE20_H_
