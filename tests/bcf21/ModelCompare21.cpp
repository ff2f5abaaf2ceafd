#include "tests/bcf21/ModelCompare21.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "bcf/bcf21/Comment.h"
#include "bcf/bcf21/DocumentReference.h"
#include "bcf/bcf21/Extension.h"
#include "bcf/bcf21/FileReference.h"
#include "bcf/bcf21/Project.h"
#include "bcf/bcf21/Snippet.h"
#include "bcf/bcf21/Viewpoint.h"
#include "bcf/common/DateTime.h"

namespace bcf21test {

using namespace bcf21;

namespace {

// Numbers are written with six decimals, so a number read back from a
// written file may differ from the original by half a millionth.
void ExpectSameNumber(double a, double b) {
  EXPECT_NEAR(a, b, 5e-7 + 1e-15 * std::abs(a)) << a << " and " << b;
}

void ExpectSamePoint(const bcfcommon::Point& a, const bcfcommon::Point& b,
                     const char* what) {
  SCOPED_TRACE(what);
  ExpectSameNumber(a.GetX(), b.GetX());
  ExpectSameNumber(a.GetY(), b.GetY());
  ExpectSameNumber(a.GetZ(), b.GetZ());
}

void ExpectSameComponents(const ComponentList& a, const ComponentList& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE("component " + std::to_string(i));
    ASSERT_EQ(a[i] == nullptr, b[i] == nullptr);
    if (!a[i]) continue;
    EXPECT_EQ(a[i]->GetIfcGuid(), b[i]->GetIfcGuid());
    EXPECT_EQ(a[i]->GetOriginatingSystem(), b[i]->GetOriginatingSystem());
    EXPECT_EQ(a[i]->GetAuthoringToolId(), b[i]->GetAuthoringToolId());
  }
}

template <typename Camera, typename Number>
void ExpectSameCamera(const Camera* a, const Camera* b, Number&& number) {
  ASSERT_EQ(a == nullptr, b == nullptr);
  if (!a) return;
  ExpectSamePoint(a->GetCameraViewPoint(), b->GetCameraViewPoint(), "view point");
  ExpectSamePoint(a->GetCameraDirection(), b->GetCameraDirection(), "direction");
  ExpectSamePoint(a->GetCameraUpVector(), b->GetCameraUpVector(), "up vector");
  ExpectSameNumber(number(*a), number(*b));
}

// A present nil Guid names nothing and is written as no Guid.
std::optional<bcfcommon::Guid> Named(const std::optional<bcfcommon::Guid>& guid) {
  if (guid && guid->IsNil()) return std::nullopt;
  return guid;
}

void ExpectSameDates(const std::optional<bcfcommon::DateTime>& a,
                     const std::optional<bcfcommon::DateTime>& b) {
  EXPECT_TRUE(bcfcommon::SameInstant(a, b));
}

void ExpectSameList(const Extension* a, const Extension* b, int kind) {
  SCOPED_TRACE("list of kind " + std::to_string(kind));
  ASSERT_EQ(a == nullptr, b == nullptr);
  if (!a) return;
  EXPECT_EQ(a->GetKind(), b->GetKind());
  EXPECT_EQ(a->GetValues(), b->GetValues());
}

void ExpectSameComment(const Comment& a, const Comment& b) {
  EXPECT_EQ(a.GetGuid(), b.GetGuid());
  EXPECT_TRUE(bcfcommon::SameInstant(a.GetDate(), b.GetDate()));
  EXPECT_EQ(a.GetAuthor(), b.GetAuthor());
  EXPECT_EQ(a.GetComment(), b.GetComment());
  EXPECT_EQ(a.GetViewpoint(), b.GetViewpoint());
  ExpectSameDates(a.GetModifiedDate(), b.GetModifiedDate());
  EXPECT_EQ(a.GetModifiedAuthor(), b.GetModifiedAuthor());
}

void ExpectSameViewpoint(const Viewpoint& a, const Viewpoint& b) {
  EXPECT_EQ(a.GetGuid(), b.GetGuid());
  EXPECT_EQ(a.GetIndex(), b.GetIndex());
  EXPECT_EQ(a.GetSnapshot(), b.GetSnapshot());
  ASSERT_EQ(a.GetVisualizationInfo() == nullptr,
            b.GetVisualizationInfo() == nullptr);
  if (a.GetVisualizationInfo()) {
    ExpectSameVisualization(*a.GetVisualizationInfo(),
                            *b.GetVisualizationInfo());
  }
}

template <typename Map, typename Compare>
void ExpectSameMap(const Map& a, const Map& b, Compare&& compare) {
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [guid, entry] : a) {
    SCOPED_TRACE(bcfcommon::FormatGuid(guid, false));
    auto other = b.find(guid);
    ASSERT_NE(other, b.end());
    ASSERT_EQ(entry == nullptr, other->second == nullptr);
    if (entry) compare(*entry, *other->second);
  }
}

}  // namespace

void ExpectSameVisualization(const VisualizationInfo& a,
                             const VisualizationInfo& b) {
  EXPECT_EQ(a.GetGuid(), b.GetGuid());
  const std::unique_ptr<ViewSetupHints>& ha = a.GetViewSetupHints();
  const std::unique_ptr<ViewSetupHints>& hb = b.GetViewSetupHints();
  ASSERT_EQ(ha == nullptr, hb == nullptr);
  if (ha) {
    EXPECT_EQ(ha->GetSpacesVisible(), hb->GetSpacesVisible());
    EXPECT_EQ(ha->GetSpaceBoundariesVisible(), hb->GetSpaceBoundariesVisible());
    EXPECT_EQ(ha->GetOpeningsVisible(), hb->GetOpeningsVisible());
  }
  {
    SCOPED_TRACE("selection");
    ExpectSameComponents(a.GetSelection(), b.GetSelection());
  }
  EXPECT_EQ(a.GetVisibility().GetDefaultVisibility(),
            b.GetVisibility().GetDefaultVisibility());
  {
    SCOPED_TRACE("exceptions");
    ExpectSameComponents(a.GetVisibility().GetExceptions(),
                         b.GetVisibility().GetExceptions());
  }
  ASSERT_EQ(a.GetColoring().size(), b.GetColoring().size());
  for (size_t i = 0; i < a.GetColoring().size(); ++i) {
    SCOPED_TRACE("coloring " + std::to_string(i));
    const auto& ca = a.GetColoring()[i];
    const auto& cb = b.GetColoring()[i];
    ASSERT_EQ(ca == nullptr, cb == nullptr);
    if (!ca) continue;
    EXPECT_EQ(ca->GetColor(), cb->GetColor());
    ExpectSameComponents(ca->GetComponents(), cb->GetComponents());
  }
  ExpectSameCamera(a.GetOrthogonalCamera().get(), b.GetOrthogonalCamera().get(),
                   [](const OrthogonalCamera& c) {
                     return c.GetViewToWorldScale();
                   });
  ExpectSameCamera(a.GetPerspectiveCamera().get(),
                   b.GetPerspectiveCamera().get(),
                   [](const PerspectiveCamera& c) { return c.GetFieldOfView(); });
  ASSERT_EQ(a.GetLines().size(), b.GetLines().size());
  for (size_t i = 0; i < a.GetLines().size(); ++i) {
    ASSERT_EQ(a.GetLines()[i] == nullptr, b.GetLines()[i] == nullptr);
    if (!a.GetLines()[i]) continue;
    ExpectSamePoint(a.GetLines()[i]->GetStartPoint(),
                    b.GetLines()[i]->GetStartPoint(), "line start");
    ExpectSamePoint(a.GetLines()[i]->GetEndPoint(),
                    b.GetLines()[i]->GetEndPoint(), "line end");
  }
  ASSERT_EQ(a.GetClippingPlanes().size(), b.GetClippingPlanes().size());
  for (size_t i = 0; i < a.GetClippingPlanes().size(); ++i) {
    const auto& pa = a.GetClippingPlanes()[i];
    const auto& pb = b.GetClippingPlanes()[i];
    ASSERT_EQ(pa == nullptr, pb == nullptr);
    if (!pa) continue;
    ExpectSamePoint(pa->GetLocation(), pb->GetLocation(), "plane location");
    ExpectSamePoint(pa->GetDirection(), pb->GetDirection(), "plane direction");
  }
  ASSERT_EQ(a.GetBitmaps().size(), b.GetBitmaps().size());
  for (size_t i = 0; i < a.GetBitmaps().size(); ++i) {
    SCOPED_TRACE("bitmap " + std::to_string(i));
    const auto& ba = a.GetBitmaps()[i];
    const auto& bb = b.GetBitmaps()[i];
    ASSERT_EQ(ba == nullptr, bb == nullptr);
    if (!ba) continue;
    EXPECT_EQ(ba->GetFormat(), bb->GetFormat());
    EXPECT_EQ(ba->GetReference(), bb->GetReference());
    ExpectSamePoint(ba->GetLocation(), bb->GetLocation(), "location");
    ExpectSamePoint(ba->GetNormal(), bb->GetNormal(), "normal");
    ExpectSamePoint(ba->GetUp(), bb->GetUp(), "up");
    ExpectSameNumber(ba->GetHeight(), bb->GetHeight());
    EXPECT_EQ(ba->GetBitmapData(), bb->GetBitmapData());
  }
}

void ExpectSameTopic(const Topic& a, const Topic& b) {
  EXPECT_EQ(a.GetGuid(), b.GetGuid());
  EXPECT_EQ(a.GetTitle(), b.GetTitle());
  EXPECT_EQ(a.GetReferenceLinks(), b.GetReferenceLinks());
  EXPECT_EQ(a.GetTopicType(), b.GetTopicType());
  EXPECT_EQ(a.GetTopicStatus(), b.GetTopicStatus());
  EXPECT_EQ(a.GetPriority(), b.GetPriority());
  EXPECT_EQ(a.GetIndex(), b.GetIndex());
  EXPECT_EQ(a.GetLabels(), b.GetLabels());
  EXPECT_TRUE(bcfcommon::SameInstant(a.GetCreationDate(), b.GetCreationDate()));
  EXPECT_EQ(a.GetCreationAuthor(), b.GetCreationAuthor());
  ExpectSameDates(a.GetModifiedDate(), b.GetModifiedDate());
  EXPECT_EQ(a.GetModifiedAuthor(), b.GetModifiedAuthor());
  ExpectSameDates(a.GetDueDate(), b.GetDueDate());
  EXPECT_EQ(a.GetAssignedTo(), b.GetAssignedTo());
  EXPECT_EQ(a.GetStage(), b.GetStage());
  EXPECT_EQ(a.GetDescription(), b.GetDescription());
  ASSERT_EQ(a.GetBimSnippet() == nullptr, b.GetBimSnippet() == nullptr);
  if (const std::unique_ptr<Snippet>& sa = a.GetBimSnippet()) {
    const Snippet& sb = *b.GetBimSnippet();
    EXPECT_EQ(sa->GetReference(), sb.GetReference());
    EXPECT_EQ(sa->GetReferenceSchema(), sb.GetReferenceSchema());
    EXPECT_EQ(sa->GetSnippetType(), sb.GetSnippetType());
    EXPECT_EQ(sa->GetSnippetData(), sb.GetSnippetData());
  }
  ASSERT_EQ(a.GetDocumentReferences().size(), b.GetDocumentReferences().size());
  for (size_t i = 0; i < a.GetDocumentReferences().size(); ++i) {
    SCOPED_TRACE("document reference " + std::to_string(i));
    const auto& ra = a.GetDocumentReferences()[i];
    const auto& rb = b.GetDocumentReferences()[i];
    ASSERT_EQ(ra == nullptr, rb == nullptr);
    if (!ra) continue;
    EXPECT_EQ(Named(ra->GetGuid()), Named(rb->GetGuid()));
    EXPECT_EQ(ra->GetIsExternal(), rb->GetIsExternal());
    EXPECT_EQ(ra->GetReferencedDocument(), rb->GetReferencedDocument());
    EXPECT_EQ(ra->GetDescription(), rb->GetDescription());
  }
  EXPECT_EQ(a.GetRelatedTopics(), b.GetRelatedTopics());
  ASSERT_EQ(a.GetFiles().size(), b.GetFiles().size());
  for (size_t i = 0; i < a.GetFiles().size(); ++i) {
    SCOPED_TRACE("file " + std::to_string(i));
    const auto& fa = a.GetFiles()[i];
    const auto& fb = b.GetFiles()[i];
    ASSERT_EQ(fa == nullptr, fb == nullptr);
    if (!fa) continue;
    EXPECT_EQ(fa->GetFilename(), fb->GetFilename());
    EXPECT_EQ(Named(fa->GetIfcProject()), Named(fb->GetIfcProject()));
    EXPECT_EQ(Named(fa->GetIfcSpatialStructureElement()),
              Named(fb->GetIfcSpatialStructureElement()));
    ExpectSameDates(fa->GetDate(), fb->GetDate());
    EXPECT_EQ(fa->GetReference(), fb->GetReference());
    EXPECT_EQ(fa->GetIsExternal(), fb->GetIsExternal());
  }
  ExpectSameMap(a.GetComments(), b.GetComments(), ExpectSameComment);
  ExpectSameMap(a.GetViewpoints(), b.GetViewpoints(), ExpectSameViewpoint);
}

void ExpectSameModel(const BCF& a, const BCF& b) {
  const std::unique_ptr<Project>& pa = a.GetProject();
  const std::unique_ptr<Project>& pb = b.GetProject();
  EXPECT_EQ(pa ? pa->GetProjectId() : "", pb ? pb->GetProjectId() : "");
  EXPECT_EQ(pa ? pa->GetName() : std::nullopt,
            pb ? pb->GetName() : std::nullopt);
  for (int kind = 1; kind <= 7; ++kind) {
    ExpectSameList(OwnerList(&a, static_cast<ExtensionKind>(kind)),
                   OwnerList(&b, static_cast<ExtensionKind>(kind)), kind);
  }
  ExpectSameMap(a.GetTopics(), b.GetTopics(),
                [](const Topic& x, const Topic& y) { ExpectSameTopic(x, y); });
  const auto* ia = dynamic_cast<const BCFImpl*>(&a);
  const auto* ib = dynamic_cast<const BCFImpl*>(&b);
  if (ia != nullptr && ib != nullptr) {
    EXPECT_EQ(ia->GetDocuments(), ib->GetDocuments());
    EXPECT_EQ(ia->GetFiles(), ib->GetFiles());
  }
}

}  // namespace bcf21test
