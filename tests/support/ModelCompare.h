// Deep comparison of BCF 3.0 models in tests: every member of the root,
// its topics, comments, viewpoints and visualization infos, reported
// through GoogleTest expectations.

#ifndef BCF_TESTS_SUPPORT_MODELCOMPARE_H_
#define BCF_TESTS_SUPPORT_MODELCOMPARE_H_

#include "bcf/bcf30/BCF.h"
#include "bcf/bcf30/Bitmap.h"
#include "bcf/bcf30/Comment.h"
#include "bcf/bcf30/Component.h"
#include "bcf/bcf30/ComponentVisibility.h"
#include "bcf/bcf30/Topic.h"
#include "bcf/bcf30/Viewpoint.h"
#include "bcf/bcf30/VisualizationInfo.h"
#include "bcf/common/Geometry.h"

namespace bcftest {

void ExpectSamePoint(const bcfcommon::Point& a, const bcfcommon::Point& b,
                     const char* what);
void ExpectSameComponents(const bcf30::ComponentList& a,
                          const bcf30::ComponentList& b);
void ExpectSameVisibility(const bcf30::ComponentVisibility* a,
                          const bcf30::ComponentVisibility* b);
void ExpectSameBitmap(const bcf30::Bitmap& a, const bcf30::Bitmap& b);
void ExpectSameVisualization(const bcf30::VisualizationInfo& a,
                             const bcf30::VisualizationInfo& b);
void ExpectSameViewpoint(const bcf30::Viewpoint& a, const bcf30::Viewpoint& b);
void ExpectSameComment(const bcf30::Comment& a, const bcf30::Comment& b);
void ExpectSameTopic(const bcf30::Topic& a, const bcf30::Topic& b);

// Project, the seven lists, topics, stored documents and stored files.
void ExpectSameModel(const bcf30::BCF& a, const bcf30::BCF& b);

}  // namespace bcftest

#endif  // BCF_TESTS_SUPPORT_MODELCOMPARE_H_
