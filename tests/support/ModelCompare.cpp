/*
 * Compares two BCF models field by field and reports differences as test failures. ExpectSameModel
 * starts at the top and hands each topic down to the comparers for comments, viewpoints, cameras,
 * components and finally single numbers. Lists are matched by position, while topics, comments and
 * viewpoints are matched by GUID. Sizes and null pointers are checked with ASSERT before the
 * contents are touched, and such a failure leaves only the function it occurs in, so the caller
 * carries on. Trace labels show where in the model a difference lies.
 */
#include "tests/support/ModelCompare.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "bcf/bcf30/Bitmap.h"
#include "bcf/bcf30/ComponentColoring.h"
#include "bcf/bcf30/ComponentVisibility.h"
#include "bcf/bcf30/DocumentReference.h"
#include "bcf/bcf30/Extension.h"
#include "bcf/bcf30/FileReference.h"
#include "bcf/bcf30/OrthogonalCamera.h"
#include "bcf/bcf30/PerspectiveCamera.h"
#include "bcf/bcf30/Project.h"
#include "bcf/bcf30/Snippet.h"
#include "bcf/bcf30/ViewSetupHints.h"
#include "bcf/common/DateTime.h"

namespace bcftest {

using namespace bcf30;

namespace {

// Numbers are written with six decimals, so a number read back from a
// written file may differ from the original by half a millionth.
void ExpectSameNumber(double a, double b) {
  // The second term widens the limit for large values, where a double's own rounding begins to
  // matter: near 1e9 it adds 1e-6 to the 5e-7. A value of 1.23456789 written as 1.234568 is off by
  // about 1.1e-7 and passes.
  EXPECT_NEAR(a, b, 5e-7 + 1e-15 * std::abs(a)) << a << " and " << b;
}

}  // namespace


void ExpectSamePoint(const bcfcommon::Point& a, const bcfcommon::Point& b,
                     const char* what) {
  // The label names the point in failure messages, as the same three checks run for many different
  // points.
  SCOPED_TRACE(what);
  ExpectSameNumber(a.GetX(), b.GetX());
  ExpectSameNumber(a.GetY(), b.GetY());
  ExpectSameNumber(a.GetZ(), b.GetZ());
}

// Order counts: the same components in another order are reported as different.
void ExpectSameComponents(const ComponentList& a, const ComponentList& b) {
  // Must stop here on a mismatch, or b[i] below could run past the end.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE("component " + std::to_string(i));
    // Once both sides are known to agree on null, testing a[i] alone is enough for the skip below.
    ASSERT_EQ(a[i] == nullptr, b[i] == nullptr);
    if (!a[i]) continue;
    EXPECT_EQ(a[i]->GetIfcGuid(), b[i]->GetIfcGuid());
    EXPECT_EQ(a[i]->GetOriginatingSystem(), b[i]->GetOriginatingSystem());
    EXPECT_EQ(a[i]->GetAuthoringToolId(), b[i]->GetAuthoringToolId());
  }
}

// Takes plain pointers because the visibility is optional. Both missing counts as equal, and only
// one missing is a failure.
void ExpectSameVisibility(const ComponentVisibility* a,
                          const ComponentVisibility* b) {
  ASSERT_EQ(a == nullptr, b == nullptr);
  if (!a) return;
  EXPECT_EQ(a->GetDefaultVisibility(), b->GetDefaultVisibility());
  ExpectSameComponents(a->GetExceptions(), b->GetExceptions());
  // Bound by reference since a unique_ptr can't be copied; the hints stay with their owner.
  const std::unique_ptr<ViewSetupHints>& ha = a->GetViewSetupHints();
  const std::unique_ptr<ViewSetupHints>& hb = b->GetViewSetupHints();
  ASSERT_EQ(ha == nullptr, hb == nullptr);
  // Neither side has hints, so nothing is left to compare.
  if (!ha) return;
  EXPECT_EQ(ha->GetSpacesVisible(), hb->GetSpacesVisible());
  EXPECT_EQ(ha->GetSpaceBoundariesVisible(), hb->GetSpaceBoundariesVisible());
  EXPECT_EQ(ha->GetOpeningsVisible(), hb->GetOpeningsVisible());
}

// Position and height allow for the rounding of written numbers, while format, reference and image
// data must match exactly.
void ExpectSameBitmap(const Bitmap& a, const Bitmap& b) {
  EXPECT_EQ(a.GetFormat(), b.GetFormat());
  EXPECT_EQ(a.GetReference(), b.GetReference());
  ExpectSamePoint(a.GetLocation(), b.GetLocation(), "location");
  ExpectSamePoint(a.GetNormal(), b.GetNormal(), "normal");
  ExpectSamePoint(a.GetUp(), b.GetUp(), "up");
  ExpectSameNumber(a.GetHeight(), b.GetHeight());
  EXPECT_EQ(a.GetBitmapData(), b.GetBitmapData());
}

// The checks run in sequence, so a mismatch in a count or in the presence of a camera ends this
// function and the parts after it go uncompared. Fixing the first reported failure may therefore
// bring up further ones.
void ExpectSameVisualization(const VisualizationInfo& a,
                             const VisualizationInfo& b) {
  EXPECT_EQ(a.GetGuid(), b.GetGuid());
  {
    // The surrounding block ends the label's life, so later failures are not marked as part of the
    // selection.
    SCOPED_TRACE("selection");
    ExpectSameComponents(a.GetSelection(), b.GetSelection());
  }
  {
    SCOPED_TRACE("visibility");
    ExpectSameVisibility(a.GetVisibility().get(), b.GetVisibility().get());
  }
  ASSERT_EQ(a.GetColoring().size(), b.GetColoring().size());
  for (size_t i = 0; i < a.GetColoring().size(); ++i) {
    SCOPED_TRACE("coloring " + std::to_string(i));
    // Colouring entries are used without a null test, unlike components, so both lists must hold
    // real objects.
    EXPECT_EQ(a.GetColoring()[i]->GetColor(), b.GetColoring()[i]->GetColor());
    ExpectSameComponents(a.GetColoring()[i]->GetComponents(),
                         b.GetColoring()[i]->GetComponents());
  }
  // Compares presence only. A camera on one side alone fails here, before either pointer is
  // followed.
  ASSERT_EQ(a.GetOrthogonalCamera() != nullptr,
            b.GetOrthogonalCamera() != nullptr);
  if (a.GetOrthogonalCamera()) {
    SCOPED_TRACE("orthogonal camera");
    const OrthogonalCamera& ca = *a.GetOrthogonalCamera();
    const OrthogonalCamera& cb = *b.GetOrthogonalCamera();
    ExpectSamePoint(ca.GetCameraViewPoint(), cb.GetCameraViewPoint(), "view");
    ExpectSamePoint(ca.GetCameraDirection(), cb.GetCameraDirection(), "dir");
    ExpectSamePoint(ca.GetCameraUpVector(), cb.GetCameraUpVector(), "up");
    // The orthogonal camera is sized by a scale; the perspective one below has a field of view in
    // its place. The rest of the two blocks is alike.
    ExpectSameNumber(ca.GetViewToWorldScale(), cb.GetViewToWorldScale());
    ExpectSameNumber(ca.GetAspectRatio(), cb.GetAspectRatio());
  }
  ASSERT_EQ(a.GetPerspectiveCamera() != nullptr,
            b.GetPerspectiveCamera() != nullptr);
  if (a.GetPerspectiveCamera()) {
    SCOPED_TRACE("perspective camera");
    const PerspectiveCamera& ca = *a.GetPerspectiveCamera();
    const PerspectiveCamera& cb = *b.GetPerspectiveCamera();
    ExpectSamePoint(ca.GetCameraViewPoint(), cb.GetCameraViewPoint(), "view");
    ExpectSamePoint(ca.GetCameraDirection(), cb.GetCameraDirection(), "dir");
    ExpectSamePoint(ca.GetCameraUpVector(), cb.GetCameraUpVector(), "up");
    ExpectSameNumber(ca.GetFieldOfView(), cb.GetFieldOfView());
    ExpectSameNumber(ca.GetAspectRatio(), cb.GetAspectRatio());
  }
  ASSERT_EQ(a.GetLines().size(), b.GetLines().size());
  for (size_t i = 0; i < a.GetLines().size(); ++i) {
    // Start is compared with start and end with end, so a line drawn in the opposite direction
    // counts as different.
    ExpectSamePoint(a.GetLines()[i]->GetStartPoint(),
                    b.GetLines()[i]->GetStartPoint(), "line start");
    ExpectSamePoint(a.GetLines()[i]->GetEndPoint(),
                    b.GetLines()[i]->GetEndPoint(), "line end");
  }
  ASSERT_EQ(a.GetClippingPlanes().size(), b.GetClippingPlanes().size());
  for (size_t i = 0; i < a.GetClippingPlanes().size(); ++i) {
    // Location and direction are compared as stored: two descriptions of the same plane with
    // different base points are reported as different.
    ExpectSamePoint(a.GetClippingPlanes()[i]->GetLocation(),
                    b.GetClippingPlanes()[i]->GetLocation(), "plane location");
    ExpectSamePoint(a.GetClippingPlanes()[i]->GetDirection(),
                    b.GetClippingPlanes()[i]->GetDirection(),
                    "plane direction");
  }
  ASSERT_EQ(a.GetBitmaps().size(), b.GetBitmaps().size());
  for (size_t i = 0; i < a.GetBitmaps().size(); ++i) {
    // The index in the label is needed because ExpectSameBitmap doesn't know which bitmap it was
    // given.
    SCOPED_TRACE("bitmap " + std::to_string(i));
    ExpectSameBitmap(*a.GetBitmaps()[i], *b.GetBitmaps()[i]);
  }
}

void ExpectSameViewpoint(const Viewpoint& a, const Viewpoint& b) {
  EXPECT_EQ(a.GetGuid(), b.GetGuid());
  EXPECT_EQ(a.GetIndex(), b.GetIndex());
  EXPECT_EQ(a.GetSnapshotFormat(), b.GetSnapshotFormat());
  // Compares the snapshot itself and not just its format, so a re-encoded picture would be
  // reported.
  EXPECT_EQ(a.GetSnapshot(), b.GetSnapshot());
  // The visualization is optional; after this check it is enough to test one side.
  ASSERT_EQ(a.GetVisualizationInfo() != nullptr,
            b.GetVisualizationInfo() != nullptr);
  if (a.GetVisualizationInfo()) {
    ExpectSameVisualization(*a.GetVisualizationInfo(),
                            *b.GetVisualizationInfo());
  }
}

void ExpectSameComment(const Comment& a, const Comment& b) {
  EXPECT_EQ(a.GetGuid(), b.GetGuid());
  // Dates go through SameInstant, here and for topics and files, while the other fields use plain
  // equality.
  EXPECT_TRUE(bcfcommon::SameInstant(a.GetDate(), b.GetDate()));
  EXPECT_EQ(a.GetAuthor(), b.GetAuthor());
  EXPECT_EQ(a.GetComment(), b.GetComment());
  EXPECT_EQ(a.GetViewpoint(), b.GetViewpoint());
  EXPECT_TRUE(bcfcommon::SameInstant(a.GetModifiedDate(), b.GetModifiedDate()));
  EXPECT_EQ(a.GetModifiedAuthor(), b.GetModifiedAuthor());
}

// Covers the topic's own data and all it holds. The contents of referenced documents and files are
// stored in the model, so ExpectSameModel compares those.
void ExpectSameTopic(const Topic& a, const Topic& b) {
  EXPECT_EQ(a.GetGuid(), b.GetGuid());
  EXPECT_EQ(a.GetTitle(), b.GetTitle());
  EXPECT_EQ(a.GetReferenceLinks(), b.GetReferenceLinks());
  EXPECT_EQ(a.GetServerAssignedId(), b.GetServerAssignedId());
  EXPECT_EQ(a.GetTopicType(), b.GetTopicType());
  EXPECT_EQ(a.GetTopicStatus(), b.GetTopicStatus());
  EXPECT_EQ(a.GetPriority(), b.GetPriority());
  EXPECT_EQ(a.GetIndex(), b.GetIndex());
  EXPECT_EQ(a.GetLabels(), b.GetLabels());
  EXPECT_TRUE(bcfcommon::SameInstant(a.GetCreationDate(), b.GetCreationDate()));
  EXPECT_EQ(a.GetCreationAuthor(), b.GetCreationAuthor());
  EXPECT_TRUE(bcfcommon::SameInstant(a.GetModifiedDate(), b.GetModifiedDate()));
  EXPECT_EQ(a.GetModifiedAuthor(), b.GetModifiedAuthor());
  EXPECT_TRUE(bcfcommon::SameInstant(a.GetDueDate(), b.GetDueDate()));
  EXPECT_EQ(a.GetAssignedTo(), b.GetAssignedTo());
  EXPECT_EQ(a.GetStage(), b.GetStage());
  EXPECT_EQ(a.GetDescription(), b.GetDescription());

  ASSERT_EQ(a.GetBimSnippet() != nullptr, b.GetBimSnippet() != nullptr);
  if (a.GetBimSnippet()) {
    SCOPED_TRACE("snippet");
    const Snippet& sa = *a.GetBimSnippet();
    const Snippet& sb = *b.GetBimSnippet();
    EXPECT_EQ(sa.GetReference(), sb.GetReference());
    EXPECT_EQ(sa.GetReferenceSchema(), sb.GetReferenceSchema());
    EXPECT_EQ(sa.GetSnippetType(), sb.GetSnippetType());
    EXPECT_EQ(sa.GetSnippetData(), sb.GetSnippetData());
    // IsExternal is reached through SnippetImpl. The cast is to a reference, so a snippet of
    // another class would throw std::bad_cast instead of failing a check.
    EXPECT_EQ(dynamic_cast<const SnippetImpl&>(sa).IsExternal(),
              dynamic_cast<const SnippetImpl&>(sb).IsExternal());
  }

  // References are matched by position, and equal counts keep the index valid for both topics.
  ASSERT_EQ(a.GetDocumentReferences().size(), b.GetDocumentReferences().size());
  for (size_t i = 0; i < a.GetDocumentReferences().size(); ++i) {
    SCOPED_TRACE("document reference " + std::to_string(i));
    const DocumentReference& ra = *a.GetDocumentReferences()[i];
    const DocumentReference& rb = *b.GetDocumentReferences()[i];
    // Only the reference is compared here, meaning its GUID, target and texts.
    EXPECT_EQ(ra.GetGuid(), rb.GetGuid());
    EXPECT_EQ(ra.GetDocumentGuidOrUrl(), rb.GetDocumentGuidOrUrl());
    EXPECT_EQ(ra.GetFilename(), rb.GetFilename());
    EXPECT_EQ(ra.GetDescription(), rb.GetDescription());
    EXPECT_EQ(ra.GetDocumentDescription(), rb.GetDocumentDescription());
  }

  EXPECT_EQ(a.GetRelatedTopics(), b.GetRelatedTopics());

  ASSERT_EQ(a.GetFiles().size(), b.GetFiles().size());
  for (size_t i = 0; i < a.GetFiles().size(); ++i) {
    SCOPED_TRACE("file " + std::to_string(i));
    const FileReference& fa = *a.GetFiles()[i];
    const FileReference& fb = *b.GetFiles()[i];
    EXPECT_EQ(fa.GetFilename(), fb.GetFilename());
    EXPECT_EQ(fa.GetIfcProject(), fb.GetIfcProject());
    EXPECT_EQ(fa.GetIfcSpatialStructureElement(),
              fb.GetIfcSpatialStructureElement());
    EXPECT_TRUE(bcfcommon::SameInstant(fa.GetDate(), fb.GetDate()));
    EXPECT_EQ(fa.GetReference(), fb.GetReference());
    EXPECT_EQ(fa.GetIsExternal(), fb.GetIsExternal());
  }

  // Equal sizes, together with finding each GUID of a in b, prove that both hold the same set of
  // GUIDs, so no second pass from b to a is needed.
  ASSERT_EQ(a.GetComments().size(), b.GetComments().size());
  for (const auto& [guid, comment] : a.GetComments()) {
    SCOPED_TRACE("comment " + bcfcommon::FormatGuid(guid, false));
    auto other = b.GetComments().find(guid);
    // Must be an ASSERT, as following the end iterator is undefined. A missing comment therefore
    // ends the topic's comparison, and its viewpoints are not looked at.
    ASSERT_NE(other, b.GetComments().end());
    ExpectSameComment(*comment, *other->second);
  }

  ASSERT_EQ(a.GetViewpoints().size(), b.GetViewpoints().size());
  // Works like the comments above: lookup by GUID, so the order in which viewpoints were added
  // plays no part.
  for (const auto& [guid, viewpoint] : a.GetViewpoints()) {
    SCOPED_TRACE("viewpoint " + bcfcommon::FormatGuid(guid, false));
    auto other = b.GetViewpoints().find(guid);
    ASSERT_NE(other, b.GetViewpoints().end());
    ExpectSameViewpoint(*viewpoint, *other->second);
  }
}

namespace {

void ExpectSameList(const std::unique_ptr<Extension>& a,
                    const std::unique_ptr<Extension>& b, const char* what) {
  SCOPED_TRACE(what);
  // A missing list and a list without values are different things: null against an Extension
  // holding nothing fails here.
  ASSERT_EQ(a != nullptr, b != nullptr);
  if (!a) return;
  EXPECT_EQ(a->GetKind(), b->GetKind());
  EXPECT_EQ(a->GetValues(), b->GetValues());
}

}  // namespace

// The entry point for whole models. Either argument may be any BCF implementation, but the final
// checks run only when both are BCFImpl.
void ExpectSameModel(const BCF& a, const BCF& b) {
  ASSERT_EQ(a.GetProject() != nullptr, b.GetProject() != nullptr);
  if (a.GetProject()) {
    EXPECT_EQ(a.GetProject()->GetProjectId(), b.GetProject()->GetProjectId());
    EXPECT_EQ(a.GetProject()->GetName(), b.GetProject()->GetName());
  }
  // A mismatch inside ExpectSameList returns from that call only, so all seven lists are compared
  // even if the first one differs.
  ExpectSameList(a.GetTopicTypes(), b.GetTopicTypes(), "topic types");
  ExpectSameList(a.GetTopicStatuses(), b.GetTopicStatuses(), "statuses");
  ExpectSameList(a.GetPriorities(), b.GetPriorities(), "priorities");
  ExpectSameList(a.GetTopicLabels(), b.GetTopicLabels(), "labels");
  ExpectSameList(a.GetUsers(), b.GetUsers(), "users");
  ExpectSameList(a.GetSnippetTypes(), b.GetSnippetTypes(), "snippet types");
  ExpectSameList(a.GetStages(), b.GetStages(), "stages");

  ASSERT_EQ(a.GetTopics().size(), b.GetTopics().size());
  for (const auto& [guid, topic] : a.GetTopics()) {
    SCOPED_TRACE("topic " + bcfcommon::FormatGuid(guid, false));
    auto other = b.GetTopics().find(guid);
    ASSERT_NE(other, b.GetTopics().end());
    // A topic may be null in the map as long as it is null in both models; the line below then
    // skips it.
    ASSERT_EQ(topic != nullptr, other->second != nullptr);
    if (!topic) continue;
    ExpectSameTopic(*topic, *other->second);
    for (const auto& document : topic->GetDocumentReferences()) {
      // Kept in a local variable because g below refers into it and must stay valid until the end
      // of this pass.
      std::optional<DocumentLocation> location = document->GetDocumentGuidOrUrl();
      // Only a GUID leads to a document kept in the model. A reference with a URL or with no
      // target has nothing to look up.
      if (!location || !std::holds_alternative<bcfcommon::Guid>(*location)) {
        continue;
      }
      const bcfcommon::Guid& g = std::get<bcfcommon::Guid>(*location);
      // The GUID from a is used for both models. ExpectSameTopic has already reported any
      // difference between the references themselves.
      EXPECT_EQ(a.GetDocument(g), b.GetDocument(g));
    }
    for (const auto& file : topic->GetFiles()) {
      // Without a reference there is no key for finding the file's contents.
      if (!file->GetReference()) continue;
      // Files are looked up by topic GUID and reference together, so the same reference may stand
      // for different contents in two topics.
      EXPECT_EQ(a.GetFile(guid, *file->GetReference()),
                b.GetFile(guid, *file->GetReference()));
    }
  }
  // A pointer cast gives null for another implementation instead of throwing, and the extra checks
  // are then left out.
  const BCFImpl* ia = dynamic_cast<const BCFImpl*>(&a);
  const BCFImpl* ib = dynamic_cast<const BCFImpl*>(&b);
  if (ia != nullptr && ib != nullptr) {
    // Compares the whole document store, which also catches documents that no topic refers to.
    EXPECT_EQ(ia->GetDocuments(), ib->GetDocuments());
    // For files only the number is compared, since the loop above has compared the contents of the
    // referenced ones. An extra file that no topic mentions shows up as a different count.
    EXPECT_EQ(ia->GetFiles().size(), ib->GetFiles().size());
  }
}

}  // namespace bcftest
